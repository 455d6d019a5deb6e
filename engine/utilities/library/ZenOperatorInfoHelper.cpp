//===- ZenOperatorInfoHelper.cpp - Documentation sources -----------------===//
//
// The base source answers everything with an empty result. The library
// source forwards to the proxy's operator-information queries, which put
// substitute texts in place of a missing chapter or short description.
//
//===----------------------------------------------------------------------===//

#include "utilities/library/ZenOperatorInfoHelper.h"

#include "operatordb/ZenOperatorDescr.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenString.h"
#include "utilities/library/ZenZarvikTuple.h"

#include <zarvik/zoperators.h>
#include <zarvik/ztext.h>

#include <unistd.h>

// Base source ------------------------------------------------------------------

ZenOperatorInfoHelper::~ZenOperatorInfoHelper() = default;

std::string ZenOperatorInfoHelper::GetParamDescription(const ZenParamDescr &) {
  return std::string();
}

std::string ZenOperatorInfoHelper::GetShortDescription(const ZenOperatorDescr &) {
  return std::string();
}

bool ZenOperatorInfoHelper::GetChapter(const ZenOperatorDescr &, ZenTuple &out) {
  F_destroy_tuple(&out);
  return false;
}

bool ZenOperatorInfoHelper::GetChapters(const ZenOperatorDescr &,
                                        std::list<std::string> &out) {
  out.clear();
  return false;
}

void ZenOperatorInfoHelper::GetInfo(const ZenOperatorDescr &,
                                    const std::string &, ZenTuple &out) {
  F_destroy_tuple(&out);
}

std::string ZenOperatorInfoHelper::GetInfoText(const ZenOperatorDescr &,
                                               const std::string &) {
  return std::string();
}

ZenTuple ZenOperatorInfoHelper::GetParamInfo(const ZenParamDescr &,
                                             const std::string &) {
  return ZenTuple();
}

std::string ZenOperatorInfoHelper::WriteHtmlReference(const std::string &,
                                                      const std::string &,
                                                      unsigned) {
  return std::string();
}

// Library source ---------------------------------------------------------------

std::string
ZenZarvik::ZenZarvikOpInfoHelper::GetParamDescription(const ZenParamDescr &param) {
  if (!param.GetOwner())
    return std::string();
  std::string text;
  ZenZarvik::GetParamDescription(text, ZenTuple(param.GetOwner()->GetName()),
                                 ZenTuple(param.GetName()));
  return text;
}

std::string
ZenZarvik::ZenZarvikOpInfoHelper::GetShortDescription(const ZenOperatorDescr &op) {
  std::string text;
  ZenZarvik::GetOperatorShortDescription(text, op.GetName().c_str());
  return text;
}

bool ZenZarvik::ZenZarvikOpInfoHelper::GetChapter(const ZenOperatorDescr &op,
                                                  ZenTuple &out) {
  ZenZarvik::GetOperatorChapter(ZenTuple(op.GetName()), out);
  return true;
}

void ZenZarvik::ZenZarvikOpInfoHelper::GetInfo(const ZenOperatorDescr &op,
                                               const std::string &slot,
                                               ZenTuple &out) {
  ZenZarvik::GetOperatorInfo(ZenTuple(op.GetName()), ZenTuple(slot), out);
}

std::string
ZenZarvik::ZenZarvikOpInfoHelper::GetInfoText(const ZenOperatorDescr &op,
                                              const std::string &slot) {
  std::string text;
  ZenZarvik::GetOperatorInfoText(text, ZenTuple(op.GetName()), ZenTuple(slot));
  return text;
}

ZenTuple ZenZarvik::ZenZarvikOpInfoHelper::GetParamInfo(const ZenParamDescr &param,
                                                        const std::string &slot) {
  ZenTuple info;
  if (param.GetOwner())
    T_get_param_info(ZenTuple(param.GetOwner()->GetName()),
                     ZenTuple(param.GetName()), ZenTuple(slot), &info);
  return info;
}

// Proxy queries ----------------------------------------------------------------

namespace {

// Slot names asked often; built once, read-only afterwards.
const ZenTuple &ChapterSlot() {
  static const ZenTuple slot("chapter");
  return slot;
}
const ZenTuple &ShortSlot() {
  static const ZenTuple slot("short");
  return slot;
}
const ZenTuple &DescriptionSlot() {
  static const ZenTuple slot("description");
  return slot;
}

bool SameTuple(const Zctuple &a, const ZenTuple &b) {
  return static_cast<const ZCTUPLE &>(b) == ZCTUPLE(a);
}

/// First element of the library's operator-type tuple: "system" for the
/// library's own operators, "" when it cannot tell.
int OperatorOrigin(const Zctuple &name, bool *known) {
  ZenTuple copy(name);
  ZenTuple cName, io, oo, ic, oc, type;
  T_get_param_num(copy, &cName, &io, &oo, &ic, &oc, &type);
  *known = type.Length() > 0;
  std::string first;
  if (*known && ZenTupleString(type, 0, &first) && first == "system")
    return 0;
  return 1;
}

} // namespace

void ZenZarvik::GetOperatorInfo(const Zctuple &name, const Zctuple &slot,
                                Zctuple &out) {
  F_destroy_tuple(&out);
  if (T_get_operator_info(name, slot, &out) == Z_MSG_TRUE)
    return;
  bool chapter = SameTuple(slot, ChapterSlot());
  if (!chapter && !SameTuple(slot, ShortSlot()))
    return;
  bool known = false;
  bool system = OperatorOrigin(name, &known) == 0;
  const char *text;
  if (chapter)
    text = !known  ? "Unclassified Operators"
           : system ? "Unclassified System Operators"
                    : "Unclassified User Operators";
  else
    text = !known ? "Owing to missing help files it is not possible to "
                    "display the correct short description of this operator."
           : system
               ? "Owing to missing help files it is not possible to display "
                 "the correct short description of this system operator."
               : "Owing to missing help files it is not possible to display "
                 "the correct short description of this user operator.";
  F_destroy_tuple(&out);
  F_init_s(&out, ZbTranslate(text, nullptr, -1, "Zb").c_str());
}

void ZenZarvik::GetOperatorInfoText(std::string &out, const Zctuple &name,
                                    const Zctuple &slot) {
  ZenTuple info;
  GetOperatorInfo(name, slot, info);
  out = ZenJoinTupleLines(info);
}

void ZenZarvik::GetOperatorShortDescription(std::string &out,
                                            const Zctuple &name) {
  GetOperatorInfoText(out, name, ShortSlot());
}

void ZenZarvik::GetOperatorShortDescription(std::string &out,
                                            const char *name) {
  GetOperatorShortDescription(out, ZenTuple(name));
}

void ZenZarvik::GetOperatorChapter(const Zctuple &name, Zctuple &out) {
  GetOperatorInfo(name, ChapterSlot(), out);
}

void ZenZarvik::GetParamDescription(std::string &out, const Zctuple &opName,
                                    const Zctuple &paramName) {
  ZenTuple info;
  T_get_param_info(opName, paramName, DescriptionSlot(), &info);
  out = ZenJoinTupleLines(info);
}

int ZenZarvik::FindHelpLanguages(std::list<std::string> &languages,
                                 std::list<std::string> &missingKinds) {
  static const char *const kLanguages[] = {"en_US", "de_DE", "ja_JP"};
  static const char *const kKinds[] = {"ref", "idx", "key", "sta", "num"};
  std::string base;
  GetHelpDir(base);
  base += "/";
  // The file-access test takes texts in the library's encoding.
  if (GetLibraryEncoding() != Z_ENCODING_UTF8)
    Utf8ToLocal8Bit(&base);
  for (const char *language : kLanguages) {
    std::string prefix = base + "operators_" + language + ".";
    std::list<std::string> missing;
    for (const char *kind : kKinds)
      if (ZAccess((prefix + kind).c_str(), R_OK) != 0)
        missing.push_back(kind);
    if (missing.empty())
      languages.push_back(language);
    else if (missing.size() < 5)
      missingKinds.splice(missingKinds.end(), missing);
  }
  return static_cast<int>(languages.size());
}
