//===- write_seeds.cpp - Seed corpora from the program's own writers ------===//
//
// write_seeds <corpus-root> fills <corpus-root>/<target>/ with files that
// our writers produce: programs and procedures in both forms, libraries
// plain and protected, tuple texts, object files and serialized items.
// The corpora in the tree were made with it; run it again when a format
// grows.
//
//===----------------------------------------------------------------------===//

#include "../fuzz_support.h"
#include "../zarvik_fuzz_support.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "infra/ZbException.h"
#include "utilities/ZenTuple.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Writes `prefix` and `content` as one seed; a seed that came out empty
/// is a writer that failed, which the run reports.
void Seed(const fs::path &dir, const std::string &name,
          const std::string &prefix, const std::string &content) {
  fs::create_directories(dir);
  if (content.empty())
    std::cerr << "empty seed " << (dir / name) << "\n";
  std::ofstream(dir / name, std::ios::binary) << prefix << content;
}

void AddLines(ZenProcedure *procedure, const std::vector<std::string> &texts) {
  for (const std::string &text : texts)
    procedure->AddLineFromText(text, 0);
  procedure->GetBody()->LinkControlFlow(false, false);
}

/// A helper procedure of every parameter group, its body using the usual
/// line kinds; the inserting modes of the reader clash with its name.
void FillHelper(ZenProcedure *helper) {
  helper->SetParamDescr(0, 0, "Image", ZenVarType(4, 0), "object", "image");
  helper->SetParamDescr(1, 0, "Region", ZenVarType(4, 0), "object", "region");
  helper->SetParamDescr(2, 0, "In", ZenVarType(1, 0), "integer", "integer");
  helper->SetParamDescr(2, 1, "Table", ZenVarType(1, 1), "real", "number");
  helper->SetParamDescr(3, 0, "Out", ZenVarType(1, 0), "integer", "integer");
  AddLines(helper,
           {"Out := In", "if (In > 1)", "Out := In * 2", "elseif (In < 0)",
            "Out := -In", "else", "Out := 0", "endif",
            "threshold (Image, Region, 128, 255)",
            "Table.at(0) := 1.5", "Text := 'it''s \\n here'",
            "Dict := dict{a: 1, b: 'two'}"});
  helper->AddCommentLine("a comment with <markup> & \"quotes\"");
}

/// The line-oriented form knows neither par_start nor locked procedures:
/// `lineForm` leaves them out.
std::unique_ptr<ZenProgram> SampleProgram(bool protectedHelper, bool lineForm) {
  std::unique_ptr<ZenProgram> program(new ZenProgram());
  ZenProcedure *helper = program->AddProcedure("helper");
  FillHelper(helper);
  ZenProcedure *loops = program->AddProcedure("loops");
  loops->SetParamDescr(3, 0, "Total", ZenVarType(1, 0), "integer", "integer");
  AddLines(loops, {"Total := 0", "for I := 1 to 5 by 1", "Total := Total + I",
                   "endfor", "for J := 1 to 3 by 1", "Total := Total * 2",
                   "endfor", "while (Total > 0)", "Total := Total - 1",
                   "if (Total == 3)", "break", "endif", "endwhile",
                   "switch (Total)", "case 1:", "Total := 2", "break",
                   "default:", "Total := 3", "endswitch", "try",
                   "Total := 1 / 0", "catch (Exception)", "Total := 0",
                   "endtry", "repeat", "Total := Total + 1",
                   "until (Total > 4)"});
  if (auto *loop = dynamic_cast<ZenProcLineForOp *>(loops->GetLine(4)))
    loop->SetCompatibilityMode(true);
  AddLines(program->GetMainProcedure(),
           {"gen_rectangle1 (Rectangle, 0, 0, 10, 10)",
            "gen_image_const (Image, 'byte', 16, 16)",
            "helper (Image, Region, 2, [1.0, 2.0], Out)", "loops (Total)",
            "Vector := {1, 2, 3}", "* deactivated := 1", "stop ()"});
  if (!lineForm)
    AddLines(program->GetMainProcedure(),
             {"par_start <Thread> : loops (Total2)", "par_join (Thread)"});
  if (protectedHelper)
    helper->SetPassword("secret", false);
  return program;
}

void ProgramSeeds(const fs::path &root, const std::string &work) {
  for (bool locked : {false, true})
    for (const char *extension : {"zeph", "dev"}) {
      const bool lineForm = std::string(extension) == "dev";
      if (lineForm && locked)
        continue;
      std::unique_ptr<ZenProgram> program = SampleProgram(locked, lineForm);
      std::string path = work + "/program." + extension;
      try {
        program->SetFileName(path, false);
        ZenProgSaver saver(program.get(), true, false);
        saver.Write();
      } catch (const ZbException &error) {
        std::cerr << path << ": " << error.GetMessage() << "\n";
      }
      std::string text = ReadBytes(path);
      fs::remove(path);
      fs::path dir = root / (std::string(extension) == "zeph" ? "program_xml"
                                                              : "program_lines");
      std::string stem = locked ? "protected" : "plain";
      Seed(dir, stem + "_load", std::string(1, '\1'), text);
      Seed(dir, stem + "_insert", std::string(1, '\3'), text);
    }
  std::unique_ptr<ZenProgram> empty(new ZenProgram());
  for (const char *extension : {"zeph", "dev"}) {
    std::string path = work + "/empty." + extension;
    fuzz::IgnoringErrors([&] {
      empty->SetFileName(path, false);
      ZenProgSaver saver(empty.get(), true, false);
      saver.Write();
    });
    Seed(root / (std::string(extension) == "zeph" ? "program_xml"
                                                  : "program_lines"),
         "empty_insert", std::string(1, '\5'), ReadBytes(path));
    fs::remove(path);
  }
}

void ProcedureSeeds(const fs::path &root, const std::string &work) {
  for (bool locked : {false, true})
    for (const char *extension : {"zphp", "zpo"}) {
      std::string path = work + "/helper." + extension;
      {
        ZenProcedure procedure(path, "helper", true);
        FillHelper(&procedure);
        if (locked)
          procedure.SetPassword("secret", false);
        fuzz::IgnoringErrors([&] {
          ZenExternProcSaver saver(&procedure, true, false);
          saver.Write();
        });
      }
      std::string prefix(1, std::string(extension) == "zpo" ? '\1' : '\0');
      Seed(root / "procedure_file",
           std::string(locked ? "protected." : "plain.") + extension, prefix,
           ReadBytes(path));
      fs::remove(path);
    }
}

void LibrarySeeds(const fs::path &root, const std::string &work) {
  for (bool locked : {false, true}) {
    std::string path = work + "/tools.zppl";
    {
      ZenProcLibrary library(path);
      FillHelper(library.AddProcedure("helper"));
      ZenProcedure *other = library.AddProcedure("other");
      AddLines(other, {"for I := 0 to 9 by 1", "X := I", "endfor"});
      other->SetPrivate(true);
      library.SetShortDescription("en_US", "Tools & more");
      if (locked)
        library.SetPassword("secret", false);
      fuzz::IgnoringErrors([&] {
        ZenProcLibSaver saver(&library, true);
        saver.Write();
      });
    }
    Seed(root / "proc_library", locked ? "protected" : "plain", "",
         ReadBytes(path));
    fs::remove(path);
  }
}

void TupleTextSeeds(const fs::path &root) {
  ZenTuple mixed;
  mixed.ParseText("[1,2.5,'it''s',-7,1e300,'\\n']");
  ZenTuple nested;
  nested.ParseText("[[1,2],[],'x',[3.0,['y']]]");
  const std::string texts[] = {mixed.ToString(), nested.ToString(),
                               ZenTuple().ToString(), "42", "-0.5e-3",
                               "'a, b'", "0x1F"};
  const char kinds[] = {'\0', '\1', '\2', '\3', '\5'};
  for (size_t n = 0; n < std::size(texts); ++n)
    Seed(root / "tuple_text", "text" + std::to_string(n),
         std::string(1, kinds[n % std::size(kinds)]), texts[n]);
}

/// One object of each class the codec knows, images of several pixel
/// types among them, one with a reduced domain and one of three channels.
Zkey SampleObjects(std::vector<std::unique_ptr<fuzz::Outputs>> &keep) {
  auto call = [&](const char *name, std::vector<Zkey> in,
                  std::vector<const Zctuple *> tuples = {}) {
    keep.emplace_back(new fuzz::Outputs());
    fuzz::Call(*keep.back(), name, in, tuples);
    if (keep.back()->err != Z_MSG_TRUE)
      std::cerr << name << " failed: " << keep.back()->err << "\n";
    return keep.back()->Object(0);
  };
  ZCTUPLE r1(1, 1.0), c1(1, 2.0), r2(1, 4.0), c2(1, 8.0);
  Zkey rect = call("gen_rectangle1", {}, {&r1, &c1, &r2, &c2});
  ZCTUPLE row(1, 6.0), col(1, 5.0), radius(1, 3.5);
  Zkey circle = call("gen_circle", {}, {&row, &col, &radius});
  Zkey objects = call("concat_obj", {rect, circle});
  ZCTUPLE width(1, Zlong(5)), height(1, Zlong(3));
  for (const char *type : {"byte", "int2", "uint2", "int4", "real",
                           "complex"}) {
    ZCTUPLE typeName(type);
    Zkey image = call("gen_image_const", {}, {&typeName, &width, &height});
    objects = call("concat_obj", {objects, image});
  }
  ZCTUPLE byteType("byte"), wide(1, Zlong(12)), tall(1, Zlong(10));
  Zkey big = call("gen_image_const", {}, {&byteType, &wide, &tall});
  Zkey reduced = call("reduce_domain", {big, circle});
  Zkey colour = call("compose3", {big, big, big});
  objects = call("concat_obj", {objects, call("concat_obj", {reduced, colour})});
  const double points[] = {0.0, 2.0, 5.5, 9.0, 3.0, 0.5};
  ZCTUPLE rows(std::size(points), 0.0), cols(std::size(points), 0.0);
  for (size_t i = 0; i < std::size(points); ++i) {
    rows.SetElemD(static_cast<Zlong>(i), points[i]);
    cols.SetElemD(static_cast<Zlong>(i), points[i] * 1.5 - 2.0);
  }
  Zkey contour = call("gen_contour_polygon_xld", {}, {&rows, &cols});
  ZCTUPLE ramer("ramer"), alpha(1, 0.5);
  Zkey polygon = call("gen_polygons_xld", {contour}, {&ramer, &alpha});
  ZCTUPLE len(1, 1.0), dist(1, 30.0), angle(1, 0.5), merge("false");
  Zkey parallels =
      call("gen_parallels_xld", {polygon}, {&len, &dist, &angle, &merge});
  objects = call("concat_obj", {objects, contour});
  objects = call("concat_obj", {objects, polygon});
  return call("concat_obj", {objects, parallels});
}

void ObjectSeeds(const fs::path &root, const std::string &work) {
  std::vector<std::unique_ptr<fuzz::Outputs>> keep;
  Zkey objects = SampleObjects(keep);
  std::string objectFile = work + "/objects.zobj";
  ZCTUPLE objectName(objectFile);
  fuzz::Outputs written;
  fuzz::Call(written, "write_object", {objects}, {&objectName});
  Seed(root / "zarvik_objects", "mixed", "", ReadBytes(objectFile));
  fs::remove(objectFile);

  ZCTUPLE r1(1, 0.0), c1(1, 0.0), r2(1, 20.0), c2(1, 30.0);
  fuzz::Outputs rect;
  fuzz::Call(rect, "gen_rectangle1", {}, {&r1, &c1, &r2, &c2});
  std::string regionFile = work + "/region.zreg";
  ZCTUPLE regionName(regionFile);
  fuzz::Outputs region;
  fuzz::Call(region, "write_region", {rect.Object(0)}, {&regionName});
  Seed(root / "zarvik_objects", "region", "", ReadBytes(regionFile));
  fs::remove(regionFile);

  // Two items in one file, as fwrite_serialized_item leaves them.
  std::string itemFile = work + "/items.bin";
  ZCTUPLE itemName(itemFile), mode("output_binary");
  fuzz::Outputs file;
  fuzz::Call(file, "open_file", {}, {&itemName, &mode});
  for (Zkey key : {objects, rect.Object(0)}) {
    fuzz::Outputs item;
    fuzz::Call(item, "serialize_object", {key});
    fuzz::Outputs put;
    fuzz::Call(put, "fwrite_serialized_item", {}, {&file.tuples[0], &item.tuples[0]});
    fuzz::Outputs cleared;
    fuzz::Call(cleared, "clear_serialized_item", {}, {&item.tuples[0]});
  }
  fuzz::Outputs closed;
  fuzz::Call(closed, "close_file", {}, {&file.tuples[0]});
  Seed(root / "serialized_items", "two_items", "", ReadBytes(itemFile));
  fs::remove(itemFile);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::cerr << "usage: write_seeds <corpus-root>\n";
    return 2;
  }
  const fs::path root = argv[1];
  const std::string work = fs::temp_directory_path() / "zeph_write_seeds";
  fs::create_directories(work);
  fuzz::FreshEngineState state;
  ProgramSeeds(root, work);
  ProcedureSeeds(root, work);
  LibrarySeeds(root, work);
  TupleTextSeeds(root);
  ObjectSeeds(root, work);
  fs::remove_all(work);
  return 0;
}
