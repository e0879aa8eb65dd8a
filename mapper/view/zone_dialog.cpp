/*
 * Shows the zones of a ZoneController in a list with a column of buttons, and closes with a result
 * code that says what the user wants done. The closing buttons change nothing themselves: the
 * caller reads the code and, for OK, asks Chosen() for the zone. Rename and delete work at once
 * through the model and keep the dialog open. After either one Fill() rebuilds the list from the
 * model, so a row number means the same zone in both.
 */
#include "mapper/view/zone_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cp1252.h"

namespace tessel {

TLinkZone::TLinkZone(ZoneController& zones, bool asZoneList, QWidget* parent)
    : QDialog(parent), zones_(zones), model_(zones) {
  setObjectName(QStringLiteral("LinkZone"));
  setWindowTitle(asZoneList ? QStringLiteral("Zone List") : QStringLiteral("Link portal to zone"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(asZoneList ? QStringLiteral("Select a zone to load")
                                        : QStringLiteral("Select a zone to link this portal to"),
                             this));
  if (!asZoneList)
    left->addWidget(new QLabel(QStringLiteral("or select New to create a new zone"), this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ZoneList"));
  list_->setAccessibleName(QStringLiteral("Zones"));
  left->addWidget(list_, 1);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  // Adds one button to the right column and to buttons_. The caption is also the key that Button()
  // searches by, so changing a caption changes what callers must ask for.
  auto add = [&](const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, this);
    b->setToolTip(tip);
    right->addWidget(b);
    buttons_.append(b);
    return b;
  };
  QPushButton* ok = add(QStringLiteral("OK"), QStringLiteral("Use the selected zone"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this,
          [this] { done(static_cast<int>(ZoneDialogResult::Ok)); });
  QPushButton* cancel = add(QStringLiteral("Cancel"), QStringLiteral("Close without a choice"));
  connect(cancel, &QPushButton::clicked, this,
          [this] { done(static_cast<int>(ZoneDialogResult::Cancel)); });
  QPushButton* nz = add(QStringLiteral("New Zone"), QStringLiteral("Make a new zone"));
  connect(nz, &QPushButton::clicked, this,
          [this] { done(static_cast<int>(ZoneDialogResult::NewZone)); });
  // These two buttons are not made for the zone list, so there Button() gives null for their
  // captions.
  if (!asZoneList) {
    QPushButton* t = add(QStringLiteral("Link to Template"),
                         QStringLiteral("Make a new zone from a map file used as a template"));
    connect(t, &QPushButton::clicked, this,
            [this] { done(static_cast<int>(ZoneDialogResult::LinkTemplate)); });
    QPushButton* f =
        add(QStringLiteral("Link to MAP file"), QStringLiteral("Make a new zone of a map file"));
    connect(f, &QPushButton::clicked, this,
            [this] { done(static_cast<int>(ZoneDialogResult::LinkMapFile)); });
  }
  QPushButton* rename =
      add(QStringLiteral("Rename Zone"), QStringLiteral("Rename the selected zone"));
  // The zone number is read before the rename because Fill() clears the list. Selecting by number
  // finds the same zone again even if its row has moved.
  connect(rename, &QPushButton::clicked, this, [this] {
    const int zone = Chosen();
    if (model_.Rename(list_->currentRow())) Fill(zone);
  });
  QPushButton* del = add(QStringLiteral("Delete Zone"),
                         QStringLiteral("Remove the selected zone from the list (its file stays)"));
  // The deleted zone can't be selected again, so the selection goes to the first row left, or to 0
  // when the model has no rows.
  connect(del, &QPushButton::clicked, this, [this] {
    if (model_.Delete(list_->currentRow())) Fill(model_.Rows().empty() ? 0 : model_.Rows()[0].zone);
  });
  QPushButton* help = add(QStringLiteral("Help"), QStringLiteral("Help on zones"));
  // ShowHelp is tested at the click, not when the dialog is built, so the owner can set it after
  // construction.
  connect(help, &QPushButton::clicked, this, [this] {
    if (ShowHelp)
      ShowHelp("zones");
    else
      zones_.Ui().Message("Help on zones: not available yet");
  });
  right->addStretch();
  layout->addLayout(right);
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this] { done(static_cast<int>(ZoneDialogResult::Ok)); });
  Fill(zones.CurrentZone());
}

// Rebuilds the list in the order of the model's rows, which Rename and Delete rely on when they
// pass currentRow(). Each item carries its zone number, since a row number is not a zone number.
void TLinkZone::Fill(int selectZone) {
  list_->clear();
  for (const ZoneList::Row& row : model_.Rows()) {
    auto* item = new QListWidgetItem(Cp1252ToQString(row.name), list_);
    item->setData(Qt::UserRole, row.zone);
  }
  const int row = model_.RowOfZone(selectZone);
  // An unknown zone falls back to the first row; an empty list gets row -1, and Chosen() then
  // returns 0.
  list_->setCurrentRow(row >= 0 ? row : (list_->count() > 0 ? 0 : -1));
}

int TLinkZone::Chosen() const {
  const QListWidgetItem* item = list_->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

QPushButton* TLinkZone::Button(const QString& caption) const {
  for (QPushButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

}  // namespace tessel
