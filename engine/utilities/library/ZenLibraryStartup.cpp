//===- ZenLibraryStartup.cpp - Preparing the vision library --------------===//
//
// Chooses the help language, checks that the help files belong to this
// library, resets the object store and sets the library's checks.
//
//===----------------------------------------------------------------------===//

#include "utilities/library/ZenZarvik.h"

#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/ZenProgramVersion.h"
#include "utilities/text/ZenString.h"
#include "utilities/library/ZenZarvikTuple.h"

#include <zarvik/zerror.h>
#include <zarvik/zmemory.h>
#include <zarvik/zoperators.h>
#include <zarvik/ztext.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kStartupError = 21011;

std::string Tr(const char *text) { return ZbTranslate(text, nullptr, -1, "Zb"); }

/// "\nError while starting Zephrel. (Version: x)\n", translated.
std::string StartupErrorHead() {
  return "\n" + Tr("Error while starting Zephrel.") + " (" + Tr("Version: ") +
         ZenGetProgramVersion() + ")\n";
}

/// Number of pieces of at most 1023 characters in the file; 0 when it
/// cannot be opened.
int CountHelpFileLines(const std::string &fileName) {
  char *path = nullptr;
  char *mode = nullptr;
  int pathAllocated = 0, modeAllocated = 0;
  Zerror pathResult =
      ZTranscodeUtf8ToSystemLongPath(fileName.c_str(), &path, &pathAllocated);
  Zerror modeResult = ZTranscodeUtf8ToSystem("r", &mode, &modeAllocated);
  int count = 0;
  if (pathResult == Z_MSG_TRUE && modeResult == Z_MSG_TRUE) {
    if (FILE *file = std::fopen(path, mode)) {
      char buffer[1024];
      while (std::fgets(buffer, sizeof buffer, file))
        ++count;
      std::fclose(file);
    }
  }
  if (pathResult == Z_MSG_TRUE && pathAllocated)
    ZXFree(path);
  if (modeResult == Z_MSG_TRUE && modeAllocated)
    ZXFree(mode);
  return count;
}

void SetCheck(const char *check) {
  ZenScopedTuple value(check);
  T_set_check(value.Get());
}

} // namespace

void ZenZarvik::Initialize() {
  std::list<std::string> languages, missingKinds;
  FindHelpLanguages(languages, missingKinds);
  auto has = [&](const std::string &language) {
    return std::find(languages.begin(), languages.end(), language) !=
           languages.end();
  };

  const char *current = ZGVGet_Language();
  std::string libraryLanguage = current ? current : "";
  if (!libraryLanguage.empty() && libraryLanguage != "en_US" &&
      has(libraryLanguage)) {
    m_helpLanguage = libraryLanguage;
  } else if (has(PreferredHelpLanguage)) {
    m_helpLanguage = PreferredHelpLanguage;
    ZSetLanguage(m_helpLanguage.c_str());
  } else if (!languages.empty()) {
    m_helpLanguage = languages.front();
    ZSetLanguage(m_helpLanguage.c_str());
  } else {
    ZSetLanguage("en_US");
  }

  std::string helpDir;
  GetHelpDir(helpDir);
  current = ZGVGet_Language();
  std::string countFile = helpDir + "/operators_" + (current ? current : "") +
                          ".num";
  int helpCount = CountHelpFileLines(countFile);

  ZDoLowError = 0;
  ZenScopedTuple width(Zlong{512}), height(Zlong{512}), imageType(Zlong{0});
  Zerror err = T_reset_obj_db(width.Get(), height.Get(), imageType.Get());
  if (err != Z_MSG_TRUE) {
    const char *raw = ZErrText(err);
    std::string text = raw ? raw : "";
    Local8BitToUtf8(&text);
    // Built by concatenation: a "%" in a translation or in the library's
    // text must not be read as a format directive.
    throw ZenException(
        __FILE__, __LINE__, kStartupError,
        StartupErrorHead() +
            Tr("Information can be found in ZARVIK's 'Installation Guide'") +
            "\n\n" + Tr("ZARVIK error") + " #" + std::to_string(err) + ": " +
            text);
  }

  if (helpCount != 0 && helpCount != ZGVGet_NumSysOp())
    throw ZenException(
        __FILE__, __LINE__, kStartupError,
        StartupErrorHead() + Tr("ZARVIK error: wrong help file version:") +
            " '" + countFile + "'\n" +
            Tr("Check for the correct setting of the environment variables") +
            "\n" + Tr("ZARVIKROOT and PATH") + "\n\n");

  ZDoLowError = 0;
  SetCheck("~clear");
  SetCheck("~ref_clear");
  LoadVersionInfo();
  ZenScopedTuple windowThread("use_window_thread"), on("true");
  T_set_system(windowThread.Get(), on.Get());
  SetCheck("~give_error");
  SetCheck("~ref_give_error");
}
