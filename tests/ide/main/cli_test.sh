#!/usr/bin/env bash
# Runs the built zephrel executable the way a script would: one case per
# call, in a fresh directory with a home of its own (so no real settings are
# touched), checking output, exit code and files.
#   cli_test.sh <case> <zephrel> <data directory>
set -uo pipefail
case_name="$1"; zephrel="$2"; data="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"; cd "$work"; cp "$data"/* .
unset DISPLAY WAYLAND_DISPLAY
# Under AddressSanitizer: Qt's offscreen plug-in keeps objects to the end
# (full stacks are needed to recognise them). No effect in other builds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp"

fail() { echo "FAIL [$case_name]: $*" >&2; exit 1; }
# run <expected exit code> <arguments...>: output of both streams in $out.
run() {
  local expected="$1"; shift
  out="$("$zephrel" "$@" 2>&1)"; local code=$?
  [ "$code" -eq "$expected" ] || fail "zephrel $* ended with $code, not $expected; output:
$out"
}
expect_text() { grep -qF -- "$1" <<<"$out" || fail "missing \"$1\" in:
$out"; }

case "$case_name" in
  help_and_version)
    run 0 --help; expect_text "zephrel [options]"; expect_text "-convert <source> <destination>"
    run 0 --version; expect_text "Zephrel "; expect_text "ZARVIK/C interface"
    ;;
  no_arguments)
    run 255; expect_text "Can't open display: <DISPLAY not set>"
    settings="$XDG_CONFIG_HOME/Korvane/Zephrel.ini"
    id="$(grep '^uuid=' "$settings")" || fail "no installation identifier in $settings"
    grep -Eq '^uuid=[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' <<<"$id" \
      || fail "not a UUID without braces: $id"
    run 255
    [ "$id" = "$(grep '^uuid=' "$settings")" ] || fail "a valid identifier was replaced"
    ;;
  xml_legacy_roundtrip)
    # The XML form written by the program is the reference: XML -> line
    # form -> XML gives it back unchanged, and so does the line form.
    run 0 -convert prog.zeph first.zeph
    run 0 -convert first.zeph middle.dev
    run 0 -convert middle.dev second.zeph
    cmp -s first.zeph second.zeph || fail "XML -> dev -> XML changed the program: $(diff first.zeph second.zeph)"
    run 0 -convert second.zeph again.dev
    cmp -s middle.dev again.dev || fail "the line form changed: $(diff middle.dev again.dev)"
    grep -q '<procedure name="twice">' second.zeph || fail "procedure twice lost"
    ;;
  type_word_destination)
    run 0 -convert prog.zeph dev
    [ -s prog.dev ] || fail "prog.dev not written next to the source"
    ;;
  library_to_program)
    run 0 -convert tools.zppl tools.zeph
    grep -q '<procedure name="inc">' tools.zeph || fail "library procedure inc missing"
    grep -q '<procedure name="scale">' tools.zeph || fail "library procedure scale missing"
    grep -q '<procedure name="main">' tools.zeph || fail "no main procedure"
    ;;
  refused_kinds)
    run 2 -convert prog.zeph prog.zppl; expect_text "It is not allowed to convert Zephrel programs into"
    run 2 -convert tools.zppl tools.zphp; expect_text "It is not allowed to convert Zephrel procedure libraries"
    [ ! -e prog.zppl ] && [ ! -e tools.zphp ] || fail "a refused conversion wrote a file"
    ;;
  two_destination_types)
    run 1 -convert prog.zeph cpp txt
    expect_text "Using the -convert option you cannot pass more than one destination file types!"
    expect_text "Usage:"
    ;;
  com_before_convert)
    run 1 -COM -convert prog.zeph cs
    expect_text "-COM is an option for converting an Zephrel file;"
    ;;
  empty_protect)
    run 1 -convert prog.zeph out.zeph -protect:
    expect_text "immediatly after the option -protect: a password is required (without space)!"
    ;;
  locked_without_unlock)
    run 0 -convert add_one.zphp locked.zphp -protect:secret
    grep -q "<xb>" locked.zphp || fail "the protected procedure was written in clear"
    before="$(sha256sum locked.zphp)"
    run 2 -convert locked.zphp copy.zphp
    expect_text "This conversion of locked files is only allowed in"
    run 2 -convert locked.zphp copy.zphp -unlock:wrong
    expect_text "Wrong Password for Procedure"
    [ "$before" = "$(sha256sum locked.zphp)" ] || fail "the locked file changed"
    [ ! -e copy.zphp ] || fail "a refused conversion wrote its destination"
    echo secret | "$zephrel" -convert locked.zphp open.zphp -unprotect:- >/dev/null 2>&1 \
      || fail "unprotecting with the password from standard input failed"
    grep -q "Out := In + 1" open.zphp || fail "the unprotected body is not readable"
    ;;
  protected_program_and_library)
    run 0 -convert prog.zeph locked.zeph -protect:pw
    run 2 -convert locked.zeph copy.dev; expect_text "only allowed in"
    run 2 -convert locked.zeph copy.zeph -unlock:bad; expect_text "Wrong Password"
    run 0 -convert locked.zeph open.zeph -unprotect:pw
    ! grep -q "<xb>" open.zeph || fail "unprotecting left protected procedures"
    grep -q "Out := 2 \* In" open.zeph || fail "the procedure body is not readable"
    run 0 -convert tools.zppl locked.zppl -protect:pw
    run 2 -convert locked.zppl copy.zeph; expect_text "only allowed in"
    run 0 -convert locked.zppl open.zeph -unlock:pw
    ;;
  delete_local_procs)
    mkdir ext; cp add_one.zphp ext/
    run 0 "-external_proc_path:$work/ext" -convert uses_add_one.zeph slim.zeph -delete_local_procs
    ! grep -q '<procedure name="add_one">' slim.zeph || fail "the local copy of add_one stayed"
    grep -q '<procedure name="unused_helper">' slim.zeph || fail "a procedure without external twin went"
    run 0 -convert uses_add_one.zeph lean.zeph -delete_unused_local_procs
    grep -q '<procedure name="add_one">' lean.zeph || fail "a used procedure went"
    ;;
  directory_conversion)
    mkdir src dst src/sub; cp prog.zeph add_one.zphp src/; cp prog.zeph src/sub/
    run 0 -convert src dst
    [ -s dst/prog.zeph ] && [ -s dst/add_one.zphp ] || fail "a file of the directory was not converted"
    [ ! -e dst/sub ] || fail "a sub-directory was converted"
    ;;
  preferences_at_startup)
    # Without a display the interactive run ends after the settings step.
    run 255 -load_preferences prefs.ini
    grep -q '^RecentNum=5$' "$XDG_CONFIG_HOME/Korvane/Zephrel.ini" || fail "the preferences were not imported"
    run 255 -use_preferences mine.ini
    grep -q '^uuid=' mine.ini || fail "-use_preferences did not take the file"
    run 1 -add_preferences missing.ini; expect_text "Could not find preferences file 'missing.ini'"
    run 1 -add_preferences prefs.ini -use_preferences mine.ini; expect_text "can not be used together"
    ;;
  source_code_export)
    # The same text the writers' own tests store, whatever the road.
    golden="$data/../../../data/export/golden"
    for type in txt c cpp; do
      run 0 -convert procedures.zeph "out.$type"
      sed -E 's/(Version )[0-9][0-9.]*/\1<version>/' "out.$type" | cmp -s - "$golden/$type/procedures.$type" \
        || fail "out.$type differs from the stored export: $(sed -E 's/(Version )[0-9][0-9.]*/\1<version>/' "out.$type" | diff - "$golden/$type/procedures.$type")"
    done
    run 0 -convert procedures.zeph cpp
    cmp -s procedures.cpp out.cpp || fail "the type word wrote another file than the file name"
    out="$("$zephrel" -convert procedures.zeph - c 2>/dev/null)" || fail "exporting to standard output failed"
    [ "$out" = "$(cat out.c)" ] || fail "standard output holds another export"
    run 2 -convert missing.zeph missing.c; expect_text "Loading of program"
    [ ! -e missing.c ] || fail "a failed load wrote its target"
    ;;
  library_and_procedure_export)
    run 0 -convert tools.zppl tools.cpp
    grep -q "^void inc (ZTuple zv_In, ZTuple \*zv_Out)$" tools.cpp || fail "library procedure inc not exported"
    grep -q "TupleMult(zv_In, ZTuple(10LL))" tools.cpp || fail "the body of scale not exported"
    run 0 -convert tools.zppl decl.c -external_procs_only_interfaces
    grep -q "^void scale (Ztuple zv_In, Ztuple \*zv_Out);$" decl.c || fail "no declaration of scale"
    ! grep -q "zv_Out" <(sed -n '/Procedure declarations/,$p' decl.c | grep -v ");$") || fail "bodies exported with only interfaces asked"
    run 0 -convert add_one.zphp c
    grep -q "^void add_one (Ztuple zv_In, Ztuple \*zv_Out)$" add_one.c || fail "procedure add_one not exported"
    if [ -n "${ZEPH_EXPORT_INCLUDE_DIRS:-}" ]; then
      flags=(); IFS=: read -ra dirs <<<"$ZEPH_EXPORT_INCLUDE_DIRS"; for d in "${dirs[@]}"; do flags+=("-I$d"); done
      g++ -std=c++17 -Wall -Werror "${flags[@]}" -c tools.cpp -o tools.o || fail "the library export does not compile"
      gcc -std=c11 -Wall -Werror "${flags[@]}" -c add_one.c -o add_one.o || fail "the procedure export does not compile"
    fi
    ;;
  locked_export)
    run 0 -convert procedures.zeph locked.zeph -protect:pw
    echo "kept" > locked.cpp
    run 2 -convert locked.zeph locked.cpp; expect_text "This conversion of locked files is only allowed in"
    [ "$(cat locked.cpp)" = "kept" ] || fail "a refused export changed its target"
    run 0 -convert locked.zeph open.cpp -unprotect:pw
    grep -q "void measure" open.cpp || fail "the unprotected program was not exported"
    ;;
  com_export)
    # A .bas destination is Visual Basic 6; with -COM .vb and .cs are
    # written for the library's COM interface.
    run 0 -convert prog.zeph prog.bas
    grep -q '^Attribute VB_Name = "ZephrelExportProg"' prog.bas || fail "no module name in prog.bas"
    grep -q "Private Sub action()" prog.bas || fail "no main procedure in prog.bas"
    run 0 -convert prog.zeph prog.vb -COM
    grep -q "^Imports ZARVIKXLib" prog.vb || fail "prog.vb is not written for the COM interface"
    run 0 -convert prog.zeph prog.cs -COM
    grep -q "^using ZARVIKXLib;" prog.cs || fail "prog.cs is not written for the COM interface"
    grep -q "private void action()" prog.cs || fail "no main procedure in prog.cs"
    run 0 -convert prog.zeph - bas; expect_text "Attribute VB_Name"
    ;;
  visual_basic_export)
    # Without -COM a .vb destination is Visual Basic .NET for the .NET interface.
    run 0 -convert prog.zeph prog.vb
    grep -q "^Module ZephrelExportProg" prog.vb || fail "no exported module in prog.vb"
    grep -q "Public Sub action()" prog.vb || fail "no main procedure in prog.vb"
    ;;
  csharp_export)
    # Without -COM a .cs destination is C# for the .NET interface.
    run 0 -convert prog.zeph prog.cs
    grep -q "public partial class ZephrelExport" prog.cs || fail "no exported class in prog.cs"
    grep -q "public void action()" prog.cs || fail "no main procedure in prog.cs"
    run 0 -convert prog.zeph cs
    ;;
  invalid_lines_export)
    # prog.zeph calls a procedure as a function: not a valid line.
    run 0 -convert prog.zeph prog.c
    expect_text "Invalid program lines exist."; expect_text "procedure: main; line: 6; Y := twice(X)"
    [ -s prog.c ] || fail "the export with a warning wrote nothing"
    run 2 -convert prog.zeph batch.c -no_msg_box
    expect_text "The following program lines are invalid:"
    [ -s batch.c ] || fail "the batch export did not write before failing"
    ;;
  stdout_destination)
    out="$("$zephrel" -convert prog.zeph - zeph 2>/dev/null)" || fail "writing to standard output failed"
    grep -q '<procedure name="twice">' <<<"$out" || fail "standard output holds no program"
    [ ! -e ./-zeph ] && [ ! -e ./zeph ] || fail "a file was written instead"
    ;;
  project_export)
    # A program becomes a C++ CMake project with its six files; a library
    # becomes a C# project; the other options of the program still apply.
    run 0 -export_project -input_file procedures.zeph -project_name Demo -namespace DemoNs \
          -output_folder out
    ! grep -q "error" <<<"$out" || fail "a successful export reported: $out"
    for f in CMakeLists.txt source/Demo.h source/Demo.cpp res_Demo/procedures.zeph cmake/FindZarvik.cmake \
             cmake/FindZephEngine.cmake; do
      [ -s "out/Demo/$f" ] || fail "out/Demo/$f missing"
    done
    [ "$(find out/Demo -type f | wc -l)" -eq 6 ] || fail "more than the six files: $(find out/Demo -type f)"
    grep -q "void measure(" out/Demo/source/Demo.h || fail "measure not declared"
    cmp -s procedures.zeph out/Demo/res_Demo/procedures.zeph || fail "the program was not copied byte for byte"
    run 0 --export_project --input_file "$PWD/tools.zppl" --project_name Tools --namespace Company.Tools \
          --language cs --encoding UTF-8 -external_proc_path:"$PWD"
    grep -q "new ZephProcedure(\"inc\")" Tools/source/Tools.cs || fail "library procedure inc not wrapped by name"
    [ -s Tools/res_Tools/tools.zppl ] || fail "the library was not copied"
    ;;
  project_export_errors)
    run 1 -export_project -input_file procedures.zeph -project_name Demo
    expect_text "Export error:"; expect_text "Option namespace is missing."
    run 1 -export_project -input_file procedures.zeph -project_name 1Demo -namespace N
    expect_text "The supplied command line options contain errors:"
    expect_text "ProjectName - Value may not be empty"; expect_text "Usage:"
    run 2 -export_project -input_file notes.txt -project_name Demo -namespace N
    expect_text "Export error:"; expect_text "The extension .txt does not belong"
    mkdir locked && chmod 500 locked
    if [ ! -w locked ]; then # root writes anywhere
      run 2 -export_project -input_file procedures.zeph -project_name Demo -namespace N -output_folder locked
      expect_text "Can not write"
    fi
    [ ! -e Demo ] || fail "a refused export wrote files"
    run 0 --help; expect_text "Export library project options:"; expect_text "  -export_project"
    expect_text "  -language <language>"
    ;;
  generate_proc_docu)
    # Pages keep the folder layout of the source; a library's pages go one
    # folder deeper. With -convert as well, only the reference is written.
    mkdir -p src/filters && cp add_one.zphp src/ && cp tools.zppl src/filters/
    run 0 -generate_proc_docu:"$PWD/src" -target_dir:"$PWD/ref" -convert prog.zeph prog.dev
    for page in add_one.html filters/lib__tools/inc.html filters/lib__tools/scale.html; do
      [ -s "ref/$page" ] || fail "ref/$page missing: $(find ref -type f 2>/dev/null)"
    done
    grep -q '<h1 id="inc">inc</h1>' ref/filters/lib__tools/inc.html || fail "inc.html is not the page of inc"
    [ -z "$(find ref -name '*.url')" ] || fail "the batch wrote address files"
    [ ! -e prog.dev ] || fail "the conversion ran as well"
    run 0 -generate_proc_docu:"$PWD/src"
    [ -s src/proc_docu/add_one.html ] || fail "no default target below the source"
    run 2 -generate_proc_docu:"$PWD/nowhere" -target_dir:"$PWD/ref2"
    expect_text "does not exist"; [ ! -e ref2 ] || fail "a missing source wrote pages"
    # A link to an operator page that exists in the help becomes a file
    # address; one to a page that does not stays as it was.
    mkdir -p links root/doc_en_US/html/reference/operators
    echo "<html/>" > root/doc_en_US/html/reference/operators/threshold.html
    cat > links/see.zphp <<'ZPHP'
<?xml version="1.0" encoding="UTF-8"?>
<zephrel file_version="1.2" zarvik_version="23.05.0.0">
<procedure name="see">
<interface><ic><par name="In" base_type="ctrl" dimension="0"/></ic></interface>
<body><l>X := In</l></body>
<docu id="see"><see_also lang="en_US"><item>threshold</item><item>nothing_here</item></see_also></docu>
</procedure>
</zephrel>
ZPHP
    ZARVIKROOT="$PWD/root" run 0 -generate_proc_docu:"$PWD/links" -target_dir:"$PWD/ref3"
    grep -qF "href=\"file://$PWD/root/doc_en_US/html/reference/operators/threshold.html\"" ref3/see.html \
      || fail "the operator link was not rewritten: $(grep -o 'href="[^"]*"' ref3/see.html)"
    grep -qF 'href="nothing_here.html"' ref3/see.html || fail "a link without a page was changed"
    ;;
  help_files_missing)
    # Without a display nobody can answer the question: the warning goes to
    # standard error and start-up goes on until the display is needed. A
    # conversion does not ask.
    run 255
    ! grep -q "help files could not be found" <<<"$out" || fail "help files reported missing: $out"
    mkdir emptyroot
    ZARVIKROOT="$PWD/emptyroot" run 255
    expect_text "The ZARVIK help files could not be found in '$PWD/emptyroot/help/'"
    expect_text "Can't open display"
    ZARVIKROOT="$PWD/emptyroot" run 0 -convert prog.zeph again.dev
    ! grep -q "help files could not be found" <<<"$out" || fail "a conversion asked about help files"
    ;;
  *)
    fail "unknown case" ;;
esac
echo "ok [$case_name]"
