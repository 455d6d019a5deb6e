// How objects enter and leave a graphics window: the display list with its
// bound of 50 object entries, the part entry, text output, tool overlays,
// clearing and the two redraw entry points.
#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiTextEntry.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "gui/ZuiLibraryCall.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/library/ZenObjectClass.h"
#include "utilities/library/ZenZarvik.h"
#include "utilities/values/ZenValueContainer.h"

#include <algorithm>
#include <iterator>

namespace {
// Object entries kept; text entries do not count.
const size_t kMaxObjectEntries = 50;

// The first iconic object of a value, vectors searched depth first.
bool FindIconic(const ZenValueContainer &value, ZenZobject &out) {
  const ZenVarType type = value.GetTypeDescr();
  if (type.dimension <= 0)
    return type.kind == ZenVarType::KindIconic && value.GetIconic(out) && out.HasKey();
  for (const ZenValueContainer &element : value.GetVector())
    if (FindIconic(element, out))
      return true;
  return false;
}

// The variable's first iconic object and the variable's name.
bool IconicValueOf(ZenVariableInst *variable, ZenZobject &object, std::string &name) {
  if (!variable)
    return false;
  const ZenValueContainer value(variable->GetValue());
  if (!FindIconic(value, object))
    return false;
  name = variable->GetVariable() ? variable->GetVariable()->GetName() : std::string();
  return true;
}

struct ImageFacts {
  Zlong width = 0;
  Zlong height = 0;
  int64_t area = 0;
};

ImageFacts FirstImageFacts(const ZenZobject &value) {
  ZenZobject first(true);
  const ZenZobject *image = &value;
  if (value.CountObj() != 1) {
    value.SelectObj(first, 1);
    image = &first;
  }
  return {image->GetImageWidth(), image->GetImageHeight(), image->GetArea()};
}
} // namespace

void ZuiGraphicsWnd::EraseTransientEntries() {
  mMouseInfo.valid = false;
  mPartEntry.reset();
  mToolOverlays.ClearAll(false);
  ResetSelection(false);
}

void ZuiGraphicsWnd::DisplayObject(Zkey object, const std::string &name,
                                   const ZuiObjGraphicsContext *context, bool update,
                                   bool clearFirst, bool keepOnlyImage) {
  if (object == Z_NO_OBJECT)
    return;
  EraseTransientEntries();
  if (clearFirst)
    ClearDisplayList();
  auto *entry = new ZuiZObjEntry(object, name, context ? *context : mGc,
                                 static_cast<int32_t>(mDisplayList.size()));
  const bool image = entry->HoldsDisplayableImage();
  if (image) {
    ImageFacts facts = FirstImageFacts(entry->mObject);
    if (facts.area == facts.width * facts.height) {
      ClearDisplayList();
      mFullImageShown = true;
      if (mZarvikWdg && mZarvikWdg->GetResizeMode() != 0)
        mZarvikWdg->ClearWindow();
    } else if (mReferenceImageEntry) {
      facts.width = std::max(facts.width, mImageWidth);
      facts.height = std::max(facts.height, mImageHeight);
    }
    if (facts.width != mImageWidth || facts.height != mImageHeight) {
      mImageWidth = facts.width;
      mImageHeight = facts.height;
      if (mZarvikWdg) {
        mZarvikWdg->SetImageSize(mImageWidth, mImageHeight);
        if (mResetPartOnNewSize)
          mZarvikWdg->AdaptToWindowSize(true, false);
      }
    }
    mResetPartOnNewSize = true;
  }
  entry->mIndex = static_cast<int32_t>(mDisplayList.size());
  mDisplayList.push_back(entry);
  if (image)
    mReferenceImageEntry = entry;
  TrimDisplayList();
  if (!clearFirst && !keepOnlyImage) {
    SetUpdateAndRedraw(2001, update, entry, true);
    return;
  }
  if (keepOnlyImage && mDisplayList.size() > 1) {
    std::vector<ZuiZObjEntry *> doomed;
    for (ZuiZObjEntry *e : mDisplayList)
      if (e != mReferenceImageEntry && e != entry)
        doomed.push_back(e);
    for (ZuiZObjEntry *e : doomed)
      RemoveEntry(e);
  }
  Redraw();
}

void ZuiGraphicsWnd::RemoveEntry(ZuiZObjEntry *entry) {
  uint64_t index = 0;
  for (ZuiZObjEntry *e : mDisplayList) {
    if (e == entry) {
      if (mSelectedFromEntry == entry)
        ResetSelection(true);
      mDisplayList.RemoveAt(index);
      return;
    }
    ++index;
  }
}

void ZuiGraphicsWnd::TrimDisplayList() {
  if (mDisplayList.size() <= kMaxObjectEntries)
    return;
  size_t texts = 0;
  for (auto it = mDisplayList.begin(); it != std::prev(mDisplayList.end()); ++it)
    texts += (*it)->IsText() ? 1 : 0;
  if (mDisplayList.size() - texts <= kMaxObjectEntries)
    return;
  while (mDisplayList.size() > 1 && mDisplayList.front()->IsText())
    RemoveEntry(mDisplayList.front());
  if (mDisplayList.front() != mReferenceImageEntry)
    RemoveEntry(mDisplayList.front());
  else if (mDisplayList.size() > 1)
    RemoveEntry(*std::next(mDisplayList.begin()));
}

void ZuiGraphicsWnd::DisplayVariable(ZenVariableInst *variable, bool clearFirst,
                                     bool keepOnlyImage) {
  if (!mIsDebugWindow &&
      ZuiSettingsAccess::Current().Read("NoAutoUpdateOfScriptWindows", false).toBool())
    return;
  ZenZobject object(true);
  std::string name;
  if (IconicValueOf(variable, object, name))
    DisplayObject(object.GetKey(), name, nullptr, true, clearFirst, keepOnlyImage);
}

void ZuiGraphicsWnd::DisplayVariableSelection(ZenVariableInst *variable) {
  // The user asked for this line to run: no setting keeps its result out.
  ZenZobject object(true);
  std::string name;
  if (IconicValueOf(variable, object, name))
    DisplayObjectPart(object.GetKey(), name);
}

void ZuiGraphicsWnd::ClearSlot() {
  ZenZarvik::WindowFlushGuard guard(GetWindowHandle(), true, true);
  ClearDisplay();
  if (ZuiGraphicsWndLink::IsRecording())
    InsertGeneratedCodeLine("dev_clear_window", 2, std::string());
}

void ZuiGraphicsWnd::ClearDisplay() {
  if (!mZarvikWdg)
    return;
  mMouseInfo.valid = false;
  ClearDisplayList();
  ResetSelection(true);
  mPartEntry.reset();
  mToolOverlays.ClearAll(false);
  mZarvikWdg->Redisplay(true);
  UpdateWindowTitle();
  NotifyChange(2001);
}

void ZuiGraphicsWnd::ClearIfUpdating() {
  mImageWidth = 0;
  mImageHeight = 0;
  mResetPartOnNewSize = true;
  ClearSlot();
  ApplyGraphicsContext(*ZuiGraphicsContext::CreateDefault(), false);
}

void ZuiGraphicsWnd::ApplyGraphicsContext(const ZuiGraphicsContext &context, bool alsoLastEntry) {
  mGc = context;
  if (alsoLastEntry)
    if (ZuiZObjEntry *last = GetLastEntry(true))
      last->mContext = context;
  mGc.ApplyToWindow(GetWindowHandle());
  Sync3dControls();
  NotifyChange(2050);
}

void ZuiGraphicsWnd::ResetSelection(bool notify) {
  if (!mSelectedEntry.mObject.HasKey())
    return;
  mSelectedEntry.mObject.ClearForOutput();
  mSelectedEntry.mName.clear();
  mSelectedFromEntry = nullptr;
  mSelectedObjectIndex = 0;
  if (mZarvikWdg)
    mZarvikWdg->Redisplay(false);
  UpdateWindowTitle();
  if (notify)
    NotifyChange(2002);
}

void ZuiGraphicsWnd::ClearDisplayList() {
  if (mSelectedFromEntry && mSelectedFromEntry->mKind == 0)
    mSelectedFromEntry = nullptr;
  mDisplayList.Clear();
  mReferenceImageEntry = nullptr;
  mFullImageShown = false;
}

void ZuiGraphicsWnd::SetUpdateAndRedraw(int code, bool update, ZuiZObjEntry *entry,
                                        bool changesOnly) {
  mMouseInfo.valid = false;
  if (update && mZarvikWdg) {
    if (entry && mUpdateEnabled)
      mZarvikWdg->DisplayEntryNow(entry, changesOnly);
    else
      mZarvikWdg->Redisplay(false);
    const ZuiGraphicsWndLink::Hooks &hooks = ZuiGraphicsWndLink::Get();
    if (!hooks.windowUpdatesOff || !hooks.windowUpdatesOff())
      UpdateWindowTitle();
    if (code != -1)
      NotifyChange(code);
  }
  mUpdateEnabled = update;
}

void ZuiGraphicsWnd::Redraw() { SetUpdateAndRedraw(2001, true, nullptr, true); }

ZuiZObjEntry *ZuiGraphicsWnd::GetReferenceEntry(bool displayableImageOnly) const {
  if (displayableImageOnly) {
    if (mPartEntry && mPartEntry->HoldsDisplayableImage())
      return mPartEntry.get();
    return mReferenceImageEntry;
  }
  if (mPartEntry && mPartEntry->mObject.HasKey() && mPartEntry->mObject.IsImage())
    return mPartEntry.get();
  for (ZuiZObjEntry *entry : mDisplayList)
    if (entry->mObject.HasKey() && entry->mObject.IsImage())
      return entry;
  return nullptr;
}

ZuiZObjEntry *ZuiGraphicsWnd::GetLastEntry(bool preferPartEntry) const {
  if (preferPartEntry && mPartEntry)
    return mPartEntry.get();
  return mDisplayList.empty() ? nullptr : mDisplayList.back();
}

ZuiZObjEntry *ZuiGraphicsWnd::FindEntryOfObject(const void *tool, uint32_t classMask) const {
  if (ZuiZObjEntry *entry = mToolOverlays.FindEntry(tool, classMask))
    return entry;
  auto fits = [classMask](const ZuiZObjEntry *entry) {
    return entry && entry->mObject.HasKey() && entry->mObject.MatchesClassMask(classMask);
  };
  if (fits(mPartEntry.get()))
    return mPartEntry.get();
  for (ZuiZObjEntry *entry : mDisplayList)
    if (fits(entry))
      return entry;
  return nullptr;
}

void ZuiGraphicsWnd::DisplayText(const ZenTuple &text, const ZenTuple &coordSystem,
                                 const ZenTuple &row, const ZenTuple &column,
                                 const ZenTuple &color, const ZenTuple &genParamNames,
                                 const ZenTuple &genParamValues, const ZuiObjGraphicsContext *gc) {
  const ZenTuple window = GetWindowHandle();
  ZuiLibraryOutputs font;
  CallLibraryOperator("get_font", {}, {&window}, &font);
  auto *entry = new ZuiTextEntry(text, coordSystem, row, column, color, genParamNames,
                                 genParamValues, font.control.empty() ? ZenTuple() : font.control[0],
                                 gc ? *gc : mGc, static_cast<int32_t>(mDisplayList.size()));
  mDisplayList.push_back(entry);
  SetUpdateAndRedraw(2001, true, entry, true);
}

void ZuiGraphicsWnd::ShowObjectOnRequest(Zkey object, const std::string &name, int mode) {
  UpdateActiveState(true, false);
  const ZenTuple handle = GetWindowHandle();
  struct FlushGuard {
    const ZenTuple &handle;
    ~FlushGuard() { CallLibraryOperator("flush_buffer", {}, {&handle}); }
  } flush{handle};
  if (mode == 0)
    DisplayObject(object, name, nullptr, true, false, false);
  else if (mode == 1)
    DisplayObjectPart(object, name);
}

void ZuiGraphicsWnd::DisplayObjectPart(Zkey object, const std::string &name) {
  const bool fullRedraw = mPartEntry || !mToolOverlays.IsEmpty();
  if (fullRedraw || object == Z_NO_OBJECT)
    mMouseInfo.valid = false;
  mToolOverlays.ClearAll(false);
  ResetSelection(false);
  if (object == Z_NO_OBJECT) {
    if (!mPartEntry)
      return;
    if (mPartRect.isValid() && mZarvikWdg) {
      mZarvikWdg->SetPart(Zlong(mPartRect.top()), Zlong(mPartRect.left()),
                          Zlong(mPartRect.bottom()), Zlong(mPartRect.right()));
      mPartRect = QRect();
    }
    mPartEntry.reset();
  } else {
    mPartEntry = std::make_unique<ZuiZObjEntry>(object, name, mGc, 0, 1);
    if (mPartEntry->HoldsDisplayableImage() && mZarvikWdg) {
      const ImageFacts facts = FirstImageFacts(mPartEntry->mObject);
      if (!mReferenceImageEntry) {
        mImageWidth = facts.width;
        mImageHeight = facts.height;
        mZarvikWdg->SetImageSize(mImageWidth, mImageHeight);
        mZarvikWdg->AdaptToWindowSize(true, false);
      }
      if (facts.width != mImageWidth || facts.height != mImageHeight) {
        if (!mPartRect.isValid()) {
          Zlong r1, c1, r2, c2;
          mZarvikWdg->GetPart(&r1, &c1, &r2, &c2);
          mPartRect = QRect(QPoint(int(c1), int(r1)), QPoint(int(c2), int(r2)));
        }
        mZarvikWdg->SetPart(Zlong(0), Zlong(0), facts.height - 1, facts.width - 1);
      } else if (mPartRect.isValid()) {
        mZarvikWdg->SetPart(Zlong(mPartRect.top()), Zlong(mPartRect.left()),
                            Zlong(mPartRect.bottom()), Zlong(mPartRect.right()));
      }
    }
  }
  if (fullRedraw)
    Redraw();
  else
    SetUpdateAndRedraw(2001, true, mPartEntry.get(), false);
}

bool ZuiGraphicsWnd::SetToolOverlay(const void *tool, Zkey object, const std::string &name,
                                    const ZuiObjGraphicsContext &gc, int32_t kind, bool redraw) {
  return mToolOverlays.AddObject(tool, object, name, gc, kind, redraw);
}

ZuiTextEntry *ZuiGraphicsWnd::AddToolOverlayText(const void *tool, const ZenTuple &text,
                                                 const ZenTuple &row, const ZenTuple &column,
                                                 const std::string &name,
                                                 const ZuiObjGraphicsContext &gc, int32_t kind,
                                                 bool redraw) {
  return mToolOverlays.AddText(tool, row, column, text, name, gc, kind, redraw);
}

bool ZuiGraphicsWnd::ReplaceToolOverlay(const void *tool, Zkey object, const std::string &name,
                                        const ZuiObjGraphicsContext &gc, int32_t kind,
                                        bool redraw) {
  // A selection picked from the tool's old drawings would point at freed
  // entries.
  if (ZuiToolOverlay *group = mToolOverlays.Find(tool, false))
    for (ZuiZObjEntry *entry : group->entries)
      if (entry == mSelectedFromEntry)
        ResetSelection(true);
  return mToolOverlays.SetObject(tool, object, name, gc, kind, redraw);
}

bool ZuiGraphicsWnd::ClearToolOverlay(const void *tool, bool redraw) {
  if (ZuiToolOverlay *group = mToolOverlays.Find(tool, false))
    for (ZuiZObjEntry *entry : group->entries)
      if (entry == mSelectedFromEntry)
        ResetSelection(true);
  return mToolOverlays.Clear(tool, redraw);
}

void ZuiGraphicsWnd::RemoveToolOverlay(const void *tool) {
  if (ZuiToolOverlay *group = mToolOverlays.Find(tool, false))
    for (ZuiZObjEntry *entry : group->entries)
      if (entry == mSelectedFromEntry)
        ResetSelection(true);
  mToolOverlays.Remove(tool, true);
}

ZuiZObjEntry *ZuiGraphicsWnd::FindImageEntryAt(Zlong row, Zlong column,
                                               bool displayableOnly) const {
  auto fits = [&](const ZuiZObjEntry *entry) {
    if (!entry || !entry->mObject.HasKey() || !entry->mObject.IsImage())
      return false;
    if (displayableOnly && !entry->HoldsDisplayableImage())
      return false;
    return entry->mObject.TestRegionPoint(row, column);
  };
  if (fits(mPartEntry.get()))
    return mPartEntry.get();
  for (auto it = mDisplayList.end(); it != mDisplayList.begin();) {
    --it;
    if (fits(*it))
      return *it;
  }
  return nullptr;
}
