#include <gtest/gtest.h>

#include <QCoreApplication>

// Tests of units that post messages or use timers need an event loop.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
