//===- ZenZarvikOperators.cpp - Descriptions of library operators --------===//
//
// A library operator's description is built from the library's operator
// and parameter information the first time it is asked for, under the
// proxy lock, and published in its table slot only when complete. Readers
// of a published slot take no lock.
//
//===----------------------------------------------------------------------===//

#include "utilities/library/ZenZarvik.h"

#include "infra/ZenException.h"
#include "operatordb/ZenOperatorDescr.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/ZbTranslate.h"
#include "utilities/library/ZenOperatorInfoHelper.h"
#include "utilities/library/ZenZarvikTuple.h"

#include <zarvik/zoperators.h>

#include <new>

namespace {

std::string Tr(const char *text) { return ZbTranslate(text, nullptr, -1, "Zb"); }

/// The single-text parameter query; `fallback` when it fails or is empty.
std::string ParamText(const char *op, const char *param, const char *slot,
                      const char *fallback) {
  char buffer[ZARVIK_PARAM_INFO_BUFFER] = {};
  if (get_param_info(op, param, slot, buffer) != Z_MSG_TRUE || !buffer[0])
    return fallback;
  return buffer;
}

ZenTuple ParamTuple(const ZenTuple &op, const char *param, const char *slot) {
  ZenTuple info;
  T_get_param_info(op, ZenTuple(param), ZenTuple(slot), &info);
  return info;
}

bool IsModifiedParam(const ZenTuple &op, const char *param) {
  ZenTuple info = ParamTuple(op, param, "modified");
  std::string first;
  return ZenTupleString(info, 0, &first) && first == "true";
}

/// Name k of a name tuple; a non-string element reads as the default
/// string, an index beyond the tuple raises the tuple's range error.
const char *NameAt(const ZenTuple &names, Zlong k) {
  ZenTupleElementRef element = names.At(k);
  if (element.GetType() != Z_TYPE_STRING || !names.GetS(k))
    return s_default;
  return names.GetS(k);
}

bool StartsWith(const std::string &s, const char *prefix) {
  return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

template <size_t N>
bool AnyPrefix(const std::string &s, const char *const (&prefixes)[N]) {
  for (const char *p : prefixes)
    if (StartsWith(s, p))
      return true;
  return false;
}

template <size_t N>
bool AnyEqual(const std::string &s, const char *const (&names)[N]) {
  for (const char *n : names)
    if (s == n)
      return true;
  return false;
}

} // namespace

int ZenZarvik::WindowOperatorKind(const std::string &name, bool firstIsWindow) {
  if (!firstIsWindow) {
    if (name == "open_window" || name == "open_textwindow")
      return 5;
    return name == "wait_seconds" ? 9 : 0;
  }
  static const char *const kInputPrefixes[] = {"draw_", "drag_", "get_mbutton"};
  static const char *const kInputNames[] = {"slide_image", "read_string",
                                            "read_char"};
  static const char *const kOutputPrefixes[] = {"disp_", "display_", "attach_",
                                                "dump_window"};
  static const char *const kOutputNames[] = {
      "get_window_background_image", "write_string",   "new_line",
      "clear_rectangle",             "clear_window",   "move_rectangle",
      "copy_rectangle",              "update_window_pose"};
  if (AnyPrefix(name, kInputPrefixes) || AnyEqual(name, kInputNames))
    return 1;
  if (AnyPrefix(name, kOutputPrefixes) || AnyEqual(name, kOutputNames))
    return 3;
  if (StartsWith(name, "get_mposition"))
    return 4;
  if (StartsWith(name, "set_"))
    return 2;
  if (name == "close_window")
    return 6;
  if (name == "get_window_extents")
    return 7;
  return 0;
}

void ZenZarvik::CheckOperatorIndex(int index) const {
  if (index < 0 || index >= m_operatorCount)
    throw ZbException(__FILE__, __LINE__, 20040, "%s idx=%ld size=%ld",
                      "operator id out of range", static_cast<long>(index),
                      static_cast<long>(m_operatorCount));
}

int ZenZarvik::GetOperatorParamCounts(int index, int64_t counts[4]) const {
  CheckOperatorIndex(index);
  counts[0] = ZOIGet_NumInpObjPar(index);
  counts[1] = ZOIGet_NumOutpObjPar(index);
  counts[2] = ZOIGet_NumInpCtrlPar(index);
  counts[3] = ZOIGet_NumOutpCtrlPar(index);
  return 0;
}

ZenOperatorDescr *ZenZarvik::GetOperatorDescr(int index) {
  CheckOperatorIndex(index);
  ZenOperatorDescr *descr = m_operators[index].load(std::memory_order_acquire);
  if (!descr) {
    CreateOperatorDescr(index);
    descr = m_operators[index].load(std::memory_order_acquire);
  }
  return descr;
}

int ZenZarvik::CreateOperatorDescr(int index) {
  CheckOperatorIndex(index);
  // Scoped: an exception while building leaves the lock free.
  std::lock_guard<std::recursive_mutex> lock(ProxyLock());
  if (m_operators[index].load(std::memory_order_acquire))
    return 0;

  const char *rawName = ZLILogicalName(index);
  std::string name = rawName ? rawName : "";
  std::unique_ptr<ZenOperatorDescr> descr(
      new (std::nothrow) ZenOperatorDescr(name, m_infoHelper.get(), false));
  if (!descr)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of ZARVIK operator description");
  descr->SetKind(ZenOperatorDescr::KindLibraryOperator);
  int64_t counts[4];
  GetOperatorParamCounts(index, counts);
  descr->ResetParamCounts(counts);

  ZenTuple op(name);
  ZenTuple names[4];
  if (T_get_param_names(op, &names[0], &names[1], &names[2], &names[3]) !=
      Z_MSG_TRUE) {
    InitFallbackDescr(descr.get());
    m_operators[index].store(descr.release(), std::memory_order_release);
    return 1;
  }

  bool firstIsWindow = false;
  {
    ZenSemTypeReportGuard report;
    const char *opName = name.c_str();
    for (int cls = 0; cls < 2; ++cls) {
      for (int64_t k = 0; k < counts[cls]; ++k) {
        const char *param = NameAt(names[cls], k);
        std::string semType = ParamText(opName, param, "sem_type", "object");
        ZenParamDescr *p = AddParamDescr(descr.get(), cls, static_cast<int>(k),
                                         param, "object", semType.c_str());
        if (cls == 0 && IsModifiedParam(op, param))
          p->MarkModified();
      }
    }
    for (int cls = 2; cls < 4; ++cls) {
      for (int64_t k = 0; k < counts[cls]; ++k) {
        const char *param = NameAt(names[cls], k);
        std::string typeText =
            ParamText(opName, param, "default_type", "string");
        std::string semType = ParamText(opName, param, "sem_type", "any");
        if (semType == "tuple")
          semType = "any";
        if (cls == 2 && k == 0)
          firstIsWindow = semType == "window";
        ZenParamDescr *p =
            AddParamDescr(descr.get(), cls, static_cast<int>(k), param,
                          typeText.c_str(), semType.c_str());
        if (cls != 2)
          continue;
        p->GetDefaultValue() = ParamTuple(op, param, "default_value");
        ZenTuple values = ParamTuple(op, param, "value_list");
        if (values.Length() == 0)
          values = ParamTuple(op, param, "values");
        p->GetValueList() = std::move(values);
        if (IsModifiedParam(op, param))
          p->MarkModified();
      }
    }
  }

  SetOperatorWarning(descr.get());
  descr->SetWindowClass(WindowOperatorKind(name, firstIsWindow));
  m_operators[index].store(descr.release(), std::memory_order_release);
  return 0;
}

ZenParamDescr *ZenZarvik::AddParamDescr(ZenOperatorDescr *descr,
                                        int paramClass, int index,
                                        const char *name, const char *typeText,
                                        const char *semType) {
  ZenVarType type(paramClass < 2 ? ZenVarType::KindIconic
                                 : ZenVarType::KindControl,
                  0);
  std::unique_ptr<ZenParamDescr> param(
      new ZenParamDescr(paramClass, name, type, typeText, semType));
  descr->SetParam(paramClass, index, param.get());
  return param.release();
}

void ZenZarvik::AddParamDescr(ZenOperatorDescr *descr, int paramClass,
                              int index, const std::string &name,
                              const std::string &typeText,
                              const std::string &semType) {
  AddParamDescr(descr, paramClass, index, name.c_str(), typeText.c_str(),
                semType.c_str());
}

void ZenZarvik::SetOperatorWarning(ZenOperatorDescr *descr) {
  ZenTuple op(descr->GetName());
  std::string text;
  GetOperatorInfoText(text, op, ZenTuple("warning"));
  if (!text.empty()) {
    descr->SetWarning(Tr(text.c_str()));
    return;
  }
  GetOperatorInfoText(text, op, ZenTuple("short"));
  if (text.empty())
    descr->SetWarning(Tr("The operator is obsolete and must not be used anymore."));
}

int ZenZarvik::InitFallbackDescr(ZenOperatorDescr *descr) {
  ZenTuple op(descr->GetName());
  ZenTuple cName, io, oo, ic, oc, type;
  T_get_param_num(op, &cName, &io, &oo, &ic, &oc, &type);
  ZenTuple types[2];
  T_get_param_types(op, &types[0], &types[1]);

  std::string origin;
  const char *warning;
  if (type.Length() == 0)
    warning = "The description of this operator could not be initialized.\n";
  else if (ZenTupleString(type, 0, &origin) && origin == "system")
    warning = "The description of this system operator could not be "
              "initialized correctly.\nCheck whether the help files are "
              "available in ZARVIKROOT/help.";
  else
    warning = "The description of this user operator could not be "
              "initialized correctly.\nCheck whether the apropriate help "
              "files are available in ZARVIKEXTENSIONS/help.";
  descr->SetWarning(Tr(warning));

  static const char *const kCodes[] = {"IO", "OO", "IC", "OC"};
  int64_t counts[4];
  descr->GetParamCounts(counts);
  for (int cls = 0; cls < 4; ++cls) {
    for (int64_t k = 0; k < counts[cls]; ++k) {
      std::string name = kCodes[cls] + std::to_string(k);
      std::string typeText = "object", semType = "object";
      if (cls >= 2) {
        semType = "any";
        typeText.clear();
        ZenTupleString(types[cls - 2], k, &typeText);
      }
      AddParamDescr(descr, cls, static_cast<int>(k), name, typeText, semType);
    }
  }
  return 1;
}
