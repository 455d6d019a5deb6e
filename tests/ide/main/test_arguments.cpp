// The command line: what each form of argument fills in, and the messages
// and exit code of command-line errors.
#include "ZuiStartupFileNames.h"
#include "ZuiArgumentManager.h"
#include "ZuiArguments.h"
#include "ZuiStartupFlags.h"

#include <gtest/gtest.h>

namespace {

ZuiArguments Parse(QStringList words) {
  words.prepend(QStringLiteral("zephrel"));
  ZuiArguments args;
  args.useMessageBox = true;
  ZuiArgumentManager::ParseArguments(words, args);
  return args;
}

TEST(Arguments, DestinationForms) {
  struct Case {
    QStringList words;
    QString programFile, destination;
  };
  const Case cases[] = {
      {{"-convert", "a.zeph", "b.zpo"}, "a.zeph", "b.zpo"},
      {{"-convert", "a.zeph", "cpp"}, "a.zeph", "cpp"},
      {{"-convert", "a.zeph", "-", "cpp"}, "a.zeph", "-cpp"},
      {{"-convert", "a.zeph", "cpp", "-"}, "a.zeph", "-cpp"},
      {{"-convert", "dir\\sub\\A.ZEPH", "out\\b.dev"}, "dir/sub/A.ZEPH", "out/b.dev"},
  };
  for (const Case &c : cases) {
    const ZuiArguments args = Parse(c.words);
    EXPECT_EQ(c.programFile, args.programFile) << c.words.join(' ').toStdString();
    EXPECT_EQ(c.destination, args.destination) << c.words.join(' ').toStdString();
    EXPECT_TRUE(args.convert);
    EXPECT_FALSE(args.useMessageBox) << "-convert clears the dialog flag";
  }
}

TEST(Arguments, OptionsFillTheRecord) {
  const ZuiArguments args =
      Parse({"-convert", "a.zeph", "b.dev", "-COM", "/reset_free_text", "-encoding", "native",
             "-namespace", "Vision", "-external_procs_only_interfaces", "-no_export_of_referred_procs",
             "-external_proc_path:/p/one.zppl", "-external_proc_path:/p/two", "-unlock:secret",
             "-override_stop", " 1.5e0 "});
  EXPECT_TRUE(args.exportViaCom);
  EXPECT_TRUE(args.resetFreeText);
  EXPECT_EQ(0, args.exportEncoding);
  EXPECT_EQ(QStringLiteral("Vision"), args.exportNamespace);
  EXPECT_FALSE(args.exportExternalBodies);
  EXPECT_FALSE(args.exportReferredProcs);
  EXPECT_EQ(QStringLiteral("/p/one.zppl;/p/two"), args.externalProcPath)
      << "a path option ending like a library is no file to open";
  EXPECT_TRUE(args.unlockProcedures);
  EXPECT_EQ(QStringLiteral("secret"), args.password);
  EXPECT_TRUE(args.overrideStop);
  EXPECT_DOUBLE_EQ(1.5, args.stopTime);
  EXPECT_EQ(QStringLiteral("b.dev"), args.destination);
}

TEST(Arguments, FilesImagesAndStops) {
  ZuiArguments args = Parse({"/external_proc_path:/lib.zppl"});
  EXPECT_EQ(QStringLiteral("/external_proc_path:/lib.zppl"), args.programFile)
      << "only the dash form of the path option is exempt from the file test";
  args = Parse({"scene.PNG", "-load_no_prog", "-run"});
  EXPECT_EQ(QStringList{"scene.PNG"}, args.imageFiles);
  EXPECT_EQ(0, args.loadRecentProgram);
  EXPECT_TRUE(args.runProgram);
  args = Parse({"-version", "-whatever"});
  EXPECT_TRUE(args.showVersion) << "the word after -version is never examined";
  EXPECT_TRUE(args.versionInMessageBox);
  args = Parse({"--version"});
  EXPECT_FALSE(args.versionInMessageBox);
}

TEST(Arguments, CommandLineErrorsShowUsageAndExitWithOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    QStringList words;
    const char *message;
  };
  const Case cases[] = {
      {{"prog.zeph", "other.zeph"}, "You cannot pass more than one Zephrel program"},
      {{"-convert", "a.zeph", "cpp", "txt"}, "cannot pass more than one destination file types!"},
      {{"-convert", "a.zeph", "b.cpp", "cpp"}, "destination type AND a destination file"},
      {{"-convert", "a.zeph", "out.txt", "-"}, "destination file name AND stdout"},
      {{"-COM", "-convert", "a.zeph", "cs"}, "-COM is an option for converting an Zephrel file;"},
      {{"-convert", "a.zeph", "b.dev", "-encoding"}, "requires native or UTF-8"},
      {{"-convert", "a.zeph", "b.dev", "-encoding", "utf-8"}, "requires native or UTF-8"},
      {{"-convert", "a.zeph", "b.dev", "-namespace", "-run"}, "requires a namespace"},
      {{"-protect:"}, "immediatly after the option -protect: a password is required"},
      {{"-protect:a", "-unlock:b"}, "only one of the options -protect, -unprotect, or -unlock"},
      {{"foo"}, "Zephrel called with an unknown option: foo"},
      {{"-foo"}, "Zephrel called with an unknown option: foo"},
      {{"-test_is_correct"}, "-test_is_correct is an option for testing"},
      {{"-override_wait", "soon"}, "The -override_wait option requires a correct time!"},
      {{"-add_preferences", "/no/such/prefs.ini"}, "Could not find preferences file"},
  };
  for (const Case &c : cases)
    EXPECT_EXIT(Parse(c.words), ::testing::ExitedWithCode(1), c.message)
        << c.words.join(' ').toStdString();
  EXPECT_EXIT(Parse({"-convert", "a.zeph", "-help"}), ::testing::ExitedWithCode(0), "")
      << "help is no error";
}

TEST(Arguments, NoMessageBoxNeedsConvert) {
  NoMessageBoxFlag = false;
  Parse({"-convert", "a.zeph", "b.dev", "-no_msg_box"});
  EXPECT_TRUE(NoMessageBoxFlag.load());
  EXPECT_FALSE(DialogsAllowed());
  NoMessageBoxFlag = false;
}

TEST(Arguments, ConsoleAndBatchAreSeenBeforeParsing) {
  char program[] = "zephrel", console[] = "-console", convert[] = "/convert", file[] = "a.zeph";
  char *withConsole[] = {program, file, console};
  char *withConvert[] = {program, convert, file};
  EXPECT_TRUE(IsConsoleRequested(3, withConsole));
  EXPECT_FALSE(IsConsoleRequested(3, withConvert));
  EXPECT_TRUE(IsBatchRequested(3, withConvert));
  EXPECT_FALSE(IsBatchRequested(3, withConsole));
}

} // namespace

TEST(StartupFileNames, EnvironmentReferencesInAFileName) {
  const ZuiEnvironmentLookup lookup = [](const QString &name, QString &value) {
    if (name != QLatin1String("IMAGES"))
      return false;
    value = QStringLiteral("/data/images");
    return true;
  };
  const std::pair<const char *, const char *> cases[] = {
      {"%IMAGES%/a.zeph", "/data/images/a.zeph"},
      {"100%%/a.zeph", "100%/a.zeph"},
      {"%UNSET%/a.zeph", "%UNSET%/a.zeph"},
      {"plain.zeph", "plain.zeph"},
      {"one%sign.zeph", "one%sign.zeph"},
      {"%IMAGES%/%%d", "/data/images/%d"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ExpandEnvironmentReferences(QString::fromUtf8(c.first), lookup),
              QString::fromUtf8(c.second))
        << c.first;
}

TEST(StartupFileNames, TheLibrarysEnvironmentIsAskedByDefault) {
  qputenv("ZEPH_STARTUP_TEST_DIR", "/tmp/ü");
  EXPECT_EQ(ExpandEnvironmentReferences(QStringLiteral("%ZEPH_STARTUP_TEST_DIR%/p.zeph")),
            QStringLiteral("/tmp/ü/p.zeph"));
  qunsetenv("ZEPH_STARTUP_TEST_DIR");
}
