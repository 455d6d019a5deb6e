#include "gui/ZuiGuiGlobals.h"

#include "gui/ZuiDefaultItemEditorFactory.h"
#include "infra/notify/ZbChangeContextSP.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvik.h"
#include "utilities/library/ZenZarvikErrors.h"
#include "utilities/ZenZobject.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QTime>

#include <new>

Q_DECLARE_METATYPE(ZbChangeContextSP)
Q_DECLARE_METATYPE(std::string)

namespace {
struct ImageFilters {
  std::vector<std::string> extensions;
  QString readFilter;
  QString writeFilter;
  QString objectFilterName;
};

ImageFilters &Filters() {
  static ImageFilters filters;
  return filters;
}

bool g_initialised = false;
bool g_openGl = true;
std::thread::id g_guiThread;

// Values built by the meta-type system (queued signals) hold their own
// pixel copies, so they never share pixels with the sender's object.
void *ConstructZobject(void *where, const void *copy) {
  if (copy)
    return new (where) ZenZobject(*static_cast<const ZenZobject *>(copy));
  return new (where) ZenZobject(true);
}

void DestructZobject(void *value) { static_cast<ZenZobject *>(value)->~ZenZobject(); }

void *CreateZobject(const void *copy) {
  if (copy)
    return new ZenZobject(*static_cast<const ZenZobject *>(copy));
  return new ZenZobject(true);
}

void DeleteZobject(void *value) { delete static_cast<ZenZobject *>(value); }

void RegisterZobjectType() {
  if (QMetaType::type("ZenZobject") != QMetaType::UnknownType)
    return;
  QMetaType::registerType("ZenZobject", DeleteZobject, CreateZobject, DestructZobject,
                          ConstructZobject,
                          int(sizeof(ZenZobject)),
                          QMetaType::NeedsConstruction | QMetaType::NeedsDestruction,
                          nullptr);
}

bool LibraryHasOpenGl() {
  ZenTuple name("opengl_info"), answer;
  int result = ZenZarvik::GetSystem(name, answer);
  if (result != 2)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, result);
  bool none = answer.length == 1 && answer.type == Z_TYPE_STRING &&
              answer.At(0).GetS() == std::string("No OpenGL support included.");
  return !none;
}

// Filled before main, like every other static of the program.
const bool g_filtersReady = InitImageFileFilters();
} // namespace

void InitGuiGlobals() {
  if (g_initialised)
    return;
  qRegisterMetaType<ZbChangeContextSP>("ZbChangeContextSP");
  qRegisterMetaType<std::string>("ZbString");
  RegisterZobjectType();
  g_guiThread = std::this_thread::get_id();
  g_openGl = LibraryHasOpenGl();
  static ZuiDefaultItemEditorFactory *factory = nullptr;
  if (!factory) {
    factory = new ZuiDefaultItemEditorFactory;
    QItemEditorFactory::setDefaultFactory(factory);
  }
  g_initialised = true;
}

bool AreGuiGlobalsInitialised() { return g_initialised; }
std::thread::id GetGuiThreadId() { return g_guiThread; }
bool HasOpenGlSupport() { return g_openGl; }

bool InitImageFileFilters() {
  ImageFilters &filters = Filters();
  filters.objectFilterName = QObject::tr("ZARVIK Iconic Object");
  const QString patterns =
      "*.tif *.tiff *.gif *.bmp *.jpg *.jpeg *.jp2 *.png *.pcx *.pgm *.ppm *.pbm *.xwd *.ima *.zobj";
  filters.extensions.clear();
  for (const QString &pattern : patterns.split(" "))
    filters.extensions.push_back(pattern.mid(2).toStdString());
  filters.readFilter =
      QObject::tr("Images") + " (" + patterns + ");;" + QObject::tr("All Files") + " (*)";
  filters.writeFilter = "TIFF (*.tif *.tiff);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;JPEG-XR "
                        "(*.jxr);;JPEG2000 (*.jp2);;PNG (*.png);;PostScript (*.ps);;" +
                        QObject::tr("All Files") + " (*)";
  return true;
}

const std::vector<std::string> &ImageFileExtensions() { return Filters().extensions; }
const QString &ImageReadFileFilter() { return Filters().readFilter; }
const QString &ImageWriteFileFilter() { return Filters().writeFilter; }
const QString &IconicObjectFilterName() { return Filters().objectFilterName; }

std::string CurrentTimeString(const std::string &format) {
  return QTime::currentTime().toString(QString::fromStdString(format)).toStdString();
}
