#include "operatorwindow/ZuiBlockOffer.h"

#include "codemodel/lines/ZenProcLine.h"
#include "operatordb/ZenOperatorDB.h"

void LookUpBlockPartners(const ZenProcLine *line, const QString &chosenName, std::list<std::string> &before,
                         std::list<std::string> &after) {
  before.clear();
  after.clear();
  if (!line)
    return;
  ZenOperationId id = line->GetOperationId();
  const ZenOperationId ifId(ZenOperationId::KindControlStatement, 0);
  if (id == ifId && chosenName == QLatin1String("ifelse"))
    id = ZenOperationId(ZenOperationId::KindControlStatement, 1);
  ZenOperatorDB::Instance()->GetBlockPartners(id, before, after);
}

QString BlockOfferText(QString pattern, const std::list<std::string> &before, const std::list<std::string> &after) {
  if (!pattern.contains(QLatin1String("%1")))
    pattern += QStringLiteral(": %1");
  std::list<std::string> names(before);
  names.insert(names.end(), after.begin(), after.end());
  const size_t n = names.size();
  QString list;
  size_t k = 0;
  for (const std::string &name : names) {
    ++k;
    if (k > 1) {
      if (n > 2)
        list += QStringLiteral(", ");
      if (k == n)
        list += QStringLiteral("and ");
    }
    // Every name is followed by a blank, the last one too.
    list += QLatin1Char('\'') + QString::fromStdString(name) + QStringLiteral("' ");
  }
  return pattern.arg(list);
}
