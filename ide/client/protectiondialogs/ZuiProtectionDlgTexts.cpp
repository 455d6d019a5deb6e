#include "protectiondialogs/ZuiProtectionDlgTexts.h"

#include "protectiondialogs/ZuiObsoleteProtection.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ZuiProtectionDlgTexts AddProtectionDlgTexts(QDialog *dialog, QVBoxLayout *layout,
                                            const QString &header, const QString &fileNames,
                                            QString info) {
  ZuiProtectionDlgTexts texts;
  texts.header = new QLabel(header, dialog);
  texts.header->setObjectName(QStringLiteral("HeaderLabel"));
  QFont bold = texts.header->font();
  bold.setBold(true);
  texts.header->setFont(bold);
  texts.header->setWordWrap(true);
  layout->addWidget(texts.header);

  texts.fileNames = new QLineEdit(fileNames, dialog);
  texts.fileNames->setObjectName(QStringLiteral("FileNameLineEdit"));
  texts.fileNames->setReadOnly(true);
  layout->addWidget(texts.fileNames);

  texts.info = new QLabel(dialog);
  texts.info->setObjectName(QStringLiteral("InfoLabel"));
  texts.info->setWordWrap(true);
  texts.info->setTextFormat(Qt::RichText);
  texts.info->setOpenExternalLinks(true);
  // Place holders such as <password> are shown as text, not taken as tags.
  info.replace(QLatin1String("<"), QLatin1String("&lt;"));
  info.replace(QLatin1String(">"), QLatin1String("&gt;"));
  info.replace(QLatin1String("\n\n"), QLatin1String("<br/><br/>"));
  texts.info->setText(info.arg(ObsoleteProtectionDownloadLink()));
  layout->addWidget(texts.info);
  return texts;
}
