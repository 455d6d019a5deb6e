//===- ZenLegacyFormChecksum.cpp - Name checksum of procedure bodies ------===//

#include "codemodel/files/ZenLegacyFormChecksum.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenControlOpDescr.h"

void ZenNameChecksum::Add(const std::string &text) {
  for (char c : text) {
    // Bytes count as signed, as the files of older versions were made so.
    int32_t b = static_cast<int32_t>(static_cast<signed char>(c));
    value ^= static_cast<int32_t>(static_cast<uint32_t>(b) << shift);
    if (++shift > 23)
      shift = 0;
  }
}

std::string ZenLegacyOperationName(const ZenProcLine *line) {
  if (line->IsBlockOp() && !line->IsBlockMid() && !line->IsBlockEnd()) {
    auto *control = dynamic_cast<const ZenProcLineControlOp *>(line);
    auto *prev =
        dynamic_cast<const ZenProcLineControlOp *>(line->PrevBlockPart());
    if (control && prev && control->GetStatement() == ZenControlStatement::If &&
        prev->GetStatement() == ZenControlStatement::Else)
      return "ifelse";
  }
  return line->GetOperatorName();
}

void AddBodyToNameChecksum(ZenNameChecksum &checksum,
                           const ZenProcedure *procedure) {
  checksum.shift = 0;
  ZenProcBody *body = procedure ? procedure->GetBody() : nullptr;
  if (!body)
    return;
  for (ZenProcLine *line = body->GetFirstLine(); line; line = line->GetNext())
    checksum.Add(ZenLegacyOperationName(line));
}
