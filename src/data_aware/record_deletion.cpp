/*
 * Guards and performs the deletion of a dataset's current row behind an OK/Cancel question
 * parented to the active window.
 */
#include "src/data_aware/record_deletion.h"

#include "src/dataset/client_dataset.h"
#include "src/platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

bool canDeleteRecord(const ds::ClientDataSet &dataSet) {
  // Beginning and end hold together only with no row; insert clears both flags, so a row being
  // inserted still counts.
  return dataSet.isOpen() && !(dataSet.atBeginning() && dataSet.atEnd());
}

void deleteRecordAfterQuestion(ds::ClientDataSet &dataSet) {
  QMessageBox question(QMessageBox::Question, programTitle(), QStringLiteral("Delete record?"),
                       QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  question.setDefaultButton(QMessageBox::Ok);
  if (question.exec() == QMessageBox::Ok) dataSet.deleteRecord();
}
