#include "graphicswindow/display/ZuiTextEntry.h"

#include "gui/ZuiLibraryCall.h"

#include "utilities/library/ZenZarvik.h"

ZuiTextEntry::ZuiTextEntry(const ZenTuple &text, const ZenTuple &coordSystem,
                           const ZenTuple &row, const ZenTuple &column, const ZenTuple &color,
                           const ZenTuple &genParamNames, const ZenTuple &genParamValues,
                           const ZenTuple &font, const ZuiObjGraphicsContext &context,
                           int32_t index, int32_t kind)
    : ZuiZObjEntry(Z_NO_OBJECT, std::string(), context, index, kind), mText(text),
      mCoordSystem(coordSystem), mRow(row), mColumn(column), mColor(color),
      mGenParamNames(genParamNames), mGenParamValues(genParamValues), mFont(font) {}

void ZuiTextEntry::Display(const ZenTuple &window, bool imagesOnly) const {
  if (imagesOnly)
    return;
  ZenZarvik::SetUtf8EncodingGuard utf8;
  ZuiLibraryOutputs saved;
  CallLibraryOperator("get_font", {}, {&window}, &saved);
  if (mFont.length > 0)
    CallLibraryOperator("set_font", {}, {&window, &mFont});
  int err = CallLibraryOperator("disp_text", {}, {&window, &mText, &mCoordSystem, &mRow, &mColumn,
                                                  &mColor, &mGenParamNames, &mGenParamValues});
  if (!saved.control.empty() && saved.control[0].length > 0)
    CallLibraryOperator("set_font", {}, {&window, &saved.control[0]});
  if (err >= 1201 && err <= 1420)
    --err;
  if (err != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, err);
}
