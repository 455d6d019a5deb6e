// The usage text of the command line.
#include "ZuiArgumentManager.h"

#include "ZuiProjectExportWiring.h"

QString ZuiArgumentManager::UsageText() {
  static const char *const kPieces[] = {
      "zephrel",
      " [options]\n",
      " Zephrel options:\n",
      "  <program>.{zeph,dev}\n                    load the program for editing, converting, or running\n",
      "  {<procedure_file>,<procedure_library_file>}\n                    load the procedure or procedure library for editing\n",
      "  -{protect,unprotect,unlock}:<password>\n",
      "                    modify the protection state of an Zephrel program or\n                    procedure\n",
      // A password in the arguments can be read by every user of the machine.
      "                    note: a password on the command line is visible to other\n"
      "                    users of this machine; with the password '-' it is read\n"
      "                    from standard input instead\n",
      "  -load_recent_prog load the recent program irrespective of the appropriate\n                    option that was selected in the preferences dialog\n",
      "  -load_no_prog     do not load the recent program irrespective of the\n                    appropriate option that was selected in the preferences\n                    dialog\n",
      "  -run              start execution of the passed program\n",
      "  <image_file>      load an image file with read_image\n",
      "  -help             show this help info in a message box\n",
      "  --help            show this help information on the console\n",
      "  -version          show version information in a message box\n",
      "  --version         show version information on the console\n",
      "  -external_proc_path:<external procedure path(s)>\n",
      "                    an external procedure path may point either to a directory\n",
      "                    or a procedure library file; multiple external procedure\n",
      "                    paths are separated by semicolons on windows systems,\n",
      "                    or by colons on all other systems\n",
      "  -convert <source> <destination> [<options>]\n                    convert an Zephrel program or procedure into a\n                    file of the specified type\n                    (not possible combinations:\n                    convert dev, zeph, zppl into zpo, zphp\n                    convert dev, zeph, zpo, zphp into zppl)\n",
      "      source:       <src_file>.{zeph,dev}\n                    <src_file>.{zphp,zpo}\n                    <src_file>.{zppl}\n",
      "      destination:  dest_file.<type>\n                    <type>      write to <src_file>.<type>\n                    - <type>    write to stdout\n",
      "       type:        zeph,dev    Zephrel program\n                    zphp,zpo    Zephrel procedure\n                    zppl        Zephrel procedure library\n                    c,cpp       C, C++\n                    cs,vb       C#, VisualBasic.NET\n                    txt         text\n",
      "       options:     [-external_procs_only_interfaces]\n                                export only the interface(s) of the procedures\n                                (the declarations) without the bodies\n                    [-no_export_of_referred_procs]\n                                export only the passed program or procedure but\n                                do not include any referred external procedures\n                    [-no_msg_box]\n                                suppress error messages\n                    [-reset_free_text]\n                                reset free text formating\n                    [-delete_local_procs]\n                    [-delete_unused_local_procs]\n                    [-no_use_zephrel_template]\n                    [-encoding native]\n                                exported string constants are encoded in\n                                native local 8-bit encoding instead of UTF-8\n                    [-encoding UTF-8]\n                                exported string constants are encoded in\n                                UTF-8 encoding (default)\n                                Please note that non-ASCII characters in string\n                                constants are exported as octal codes in order\n                                to guarantee strings are correctly created on\n                                all systems independent of compiler settings\n                    [-namespace <namespace>]\n                                use this namespace for all exported code\n",
      "  -reset_preferences\n                    reset all persistent settings from previous sessions\n",
      "  -add_preferences <file>\n                    start Zephrel with additional preferences\n                    from a file\n                    (replaces -preferences <file> that became deprecated)\n",
      "  -load_preferences <file>\n                    reset all persistent settings and\n                    start Zephrel with the preferences from a file\n",
      "  -use_preferences <file>\n                    start Zephrel with the preferences from file\n                    and store all modified preferences to file\n",
      "  -use_telemetry_preferences <file>\n                    start Zephrel with the telemetry preferences from file\n                    and store all modified telemetry preferences to file\n",
      "  -override_stop <time>\n                    override stop() operator with wait_seconds(time)\n",
      "  -override_wait <time>\n                    replace time of wait_seconds() operator with <time>\n",
      "\n Export library project options:\n",
  };
  QString text;
  for (const char *piece : kPieces)
    text += QString::fromUtf8(piece);
  return text + ProjectExportUsage();
}
