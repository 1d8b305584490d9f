#include "record_deletion.h"

#include "client_dataset.h"
#include "message_box.h"

#include <QApplication>
#include <QMessageBox>

bool canDeleteRecord(const ds::ClientDataSet &dataSet) {
  return dataSet.isOpen() && !(dataSet.atBeginning() && dataSet.atEnd());
}

void deleteRecordAfterQuestion(ds::ClientDataSet &dataSet) {
  QMessageBox question(QMessageBox::Question, programTitle(), QStringLiteral("Delete record?"),
                       QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  question.setDefaultButton(QMessageBox::Ok);
  if (question.exec() == QMessageBox::Ok) dataSet.deleteRecord();
}
