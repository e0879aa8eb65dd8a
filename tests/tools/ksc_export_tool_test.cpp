#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "tests/support/tempdir.h"
#include "tests/tools/run_tool.h"

namespace {

using tessel::test::RunTool;
using tessel::test::TempDir;

TEST(KscExportTool, PrintsTheScriptOfASettingsFile) {
  TempDir dir;
  tessel::PrefData p(nullptr, nullptr);
  p.SetAlias("go", "north", std::string());
  p.SetAlias("@hp", "10", std::string("5"));
  p.SetAlias(".home", ".3n2e", std::string());
  p.SetAlias("@bad", "two\rlines", std::string());
  tessel::TriggerRec* t = p.SetTrigger("You hit *", "kill", "combat").item;
  t->EnableOnLoad = false;
  tessel::ButtonRec* b = p.Buttons.Add(std::make_unique<tessel::ButtonRec>());
  b->OffCaption = "Go";
  b->OnCommand = "north";
  auto file = dir.write("bob.mud", tessel::WriteSettingsBytes(p, true));

  auto result = RunTool({"ksc-export", file.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "#ALIAS go {north}\r\n"
            // Loading puts a variable's class (its default) in effect.
            "#FUNC hp {5} {5}\r\n"
            "#PATH home {3n2e}\r\n"
            "#TRIGGER {You hit *} {kill} {combat} 517\r\n"
            "#BUTTON 1 {Go} {north} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}\r\n");
  EXPECT_NE(result.err.find("@bad"), std::string::npos) << result.err;

  auto missing = RunTool({"ksc-export", (dir.path() / "none.mud").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(missing.err.empty());
}

}  // namespace
