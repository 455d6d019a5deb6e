//===- ZenProcBodyCreate.cpp - Lines made and inserted by the body --------===//

#include "codemodel/procedures/ZenProcBody.h"

#include "codemodel/lines/ZenProcLine.h"
#include "infra/ZbException.h"

ZenProcLine *ZenProcBody::AddLineFromText(const std::string &text,
                                          bool allowUnresolvedInactive) {
  ZenProcLine *line = ZenProcLine::CreateFromText(
      text, m_owner, static_cast<int32_t>(m_count), allowUnresolvedInactive);
  if (!line)
    throw ZbException(__FILE__, __LINE__, 20030,
                      std::string("creation of proc line failed"));
  InsertLine(line);
  return line;
}

ZenProcLine *ZenProcBody::AddCommentLine(const std::string &text) {
  ZenProcLine *line = ZenProcLine::CreateCommentLine(text);
  if (!line)
    throw ZbException(__FILE__, __LINE__, 20030,
                      std::string("creation of comment line failed"));
  InsertLine(line);
  return line;
}

ZenProcLine *ZenProcBody::AddLineForOperator(const std::string &name,
                                             const int64_t *counts) {
  int32_t position = static_cast<int32_t>(m_count);
  ZenProcLine *line =
      counts ? ZenProcLine::CreateForOperatorWithCounts(name, counts, m_owner,
                                                        position)
             : ZenProcLine::CreateForOperator(name, m_owner, position);
  if (!line)
    throw ZbException(__FILE__, __LINE__, 20030,
                      std::string("creation of proc line failed"));
  InsertLine(line);
  return line;
}
