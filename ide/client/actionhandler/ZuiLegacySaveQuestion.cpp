#include "client/actionhandler/ZuiLegacySaveQuestion.h"

#include "infra/ZenErrorCodeText.h"
#include "widgets/ZuiMessageBox.h"

#include <QCoreApplication>

namespace ZuiLegacySave {

namespace {
QString Tr(const char *text) { return QCoreApplication::translate("ZuiProgActionHandler", text); }
} // namespace

QString ReasonsText(const std::vector<int32_t> &reasons) {
  QStringList lines;
  for (int32_t code : reasons)
    lines.append(QString::fromStdString(ZenLegacySaveReasonText(code)));
  return lines.join(QLatin1Char('\n'));
}

Answer Confirm(QWidget *parent, const std::vector<int32_t> &reasons) {
  if (reasons.empty())
    return Write;
  const QString text = ReasonsText(reasons) + QStringLiteral("\n\n") + Tr("Do you want to select a different file name?");
  const int answer = ZuiMessageBox::Warning(parent, text, Tr("Wrong File Format"),
                                            {ZuiMessageBoxButton(QMessageBox::Yes, true),
                                             ZuiMessageBoxButton(QMessageBox::Cancel, false)});
  return answer == QMessageBox::Yes ? ChooseOther : Cancel;
}

} // namespace ZuiLegacySave
