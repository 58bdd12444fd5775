#include "data/record_table.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>

#include "core/startup.h"
#include "ui/control_ids.h"
#include "ui/toolkit.h"

void update_table(int) {
  if (auto *select = ui::controlAs<QComboBox>(mainPanel, MAIN_TABLE_SELECT))
    select->clear();
  auto *table = ui::controlAs<QTableView>(mainPanel, MAIN_TABLE);
  if (!table)
    return;
  if (auto *model = qobject_cast<QStandardItemModel *>(table->model())) {
    model->removeRows(0, model->rowCount());
    model->setRowCount(5);
  }
}

int tableSelectCallBack(int, int, int event) {
  if (event != EVENT_COMMIT)
    return 0;
  const int which = ui::ctrlValue(mainPanel, MAIN_TABLE_SELECT);
  if (which >= 0)
    update_table(which);
  return 0;
}
