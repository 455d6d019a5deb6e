// Writes the operator part of the interfaces that exported programs use,
// from the library's operator table:
//   zarvikc/ZarvikC_ops.h    prototypes of T_<op> (tuple mode) and <op>
//                            (simple mode) that the library lacks
//   ZarvikC_ops.cpp          their definitions
//   ZarvikCpp_ops.h          camel-case C++ functions for every operator
// Functions the library already exports (found with dlsym) are left to the
// library's own headers, so nothing is declared twice.

#include <zarvik/zoperators.h>

#include "core/operator_registry.h"

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zarvik::ParamClass;
using zarvik::ParamSpec;

bool LibraryHas(const std::string &symbol) { return dlsym(RTLD_DEFAULT, symbol.c_str()) != nullptr; }

std::string CamelCase(const std::string &name) {
  std::string out;
  bool upper = true;
  for (char c : name) {
    if (c == '_') {
      upper = true;
      continue;
    }
    out.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
    upper = false;
  }
  return out;
}

struct Params {
  std::vector<const ParamSpec *> group[4];
};

Params Split(const zarvik::OperatorSpec &spec) {
  Params p;
  for (const ParamSpec &param : spec.params)
    p.group[static_cast<int>(param.cls)].push_back(&param);
  return p;
}

/// The C type of a control parameter in simple mode; empty when the
/// operator has no simple form for it.
std::string SimpleType(const ParamSpec &param, bool output) {
  std::string type = param.default_type;
  if (type == "integer")
    return output ? "Zlong*" : "Zlong";
  if (type == "real")
    return output ? "double*" : "double";
  if (type == "string" && !output)
    return "const char*";
  return std::string();
}

std::string TupleSignature(const std::string &name, const Params &p) {
  std::string s = "Zerror T_" + name + "(";
  std::vector<std::string> args;
  for (size_t i = 0; i < p.group[0].size(); ++i) args.push_back("Zobject i" + std::to_string(i));
  for (size_t i = 0; i < p.group[1].size(); ++i) args.push_back("Zobject* o" + std::to_string(i));
  for (size_t i = 0; i < p.group[2].size(); ++i) args.push_back("Ztuple c" + std::to_string(i));
  for (size_t i = 0; i < p.group[3].size(); ++i) args.push_back("Ztuple* r" + std::to_string(i));
  for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i];
  return s + (args.empty() ? "void)" : ")");
}

bool SimpleSignature(const std::string &name, const Params &p, std::string &out) {
  std::vector<std::string> args;
  for (size_t i = 0; i < p.group[0].size(); ++i) args.push_back("Zobject i" + std::to_string(i));
  for (size_t i = 0; i < p.group[1].size(); ++i) args.push_back("Zobject* o" + std::to_string(i));
  for (size_t i = 0; i < p.group[2].size(); ++i) {
    std::string type = SimpleType(*p.group[2][i], false);
    if (type.empty()) return false;
    args.push_back(type + " c" + std::to_string(i));
  }
  for (size_t i = 0; i < p.group[3].size(); ++i) {
    std::string type = SimpleType(*p.group[3][i], true);
    if (type.empty()) return false;
    args.push_back(type + " r" + std::to_string(i));
  }
  out = "Zerror " + name + "(";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
  out += args.empty() ? "void)" : ")";
  return true;
}

std::string List(const char *prefix, size_t n, const char *form) {
  std::string s = "{";
  for (size_t i = 0; i < n; ++i) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, form, prefix, static_cast<int>(i));
    s += (i ? ", " : "") + std::string(buffer);
  }
  return s + "}";
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::cerr << "usage: zarvik_exportgen <output directory>\n";
    return 2;
  }
  const std::string dir = argv[1];
  std::ostringstream header, source, cpp;
  header << "/* Generated from the operator table by zarvik_exportgen; do not edit. */\n"
            "#ifndef ZARVIKC_OPS_H\n#define ZARVIKC_OPS_H\n\n#include <zarvik/ztypes.h>\n\nZARVIK_BEGIN_C\n\n";
  source << "// Generated from the operator table by zarvik_exportgen; do not edit.\n"
            "#include \"ZarvikC.h\"\n#include \"zc_call.h\"\n\n";
  cpp << "// Generated from the operator table by zarvik_exportgen; do not edit.\n"
         "// Included by ZarvikCpp.h inside namespace ZarvikCpp.\n\n";
  for (int index = 0; index < zarvik::OperatorCount(); ++index) {
    const zarvik::OperatorSpec &spec = *zarvik::OperatorByIndex(index);
    const std::string name = spec.name;
    const Params p = Split(spec);
    const size_t n[4] = {p.group[0].size(), p.group[1].size(), p.group[2].size(), p.group[3].size()};
    // Tuple mode.
    if (!LibraryHas("T_" + name)) {
      header << "ZARVIK_API " << TupleSignature(name, p) << ";\n";
      source << "extern \"C\" " << TupleSignature(name, p) << " {\n  return zarvik::CallTupleMode(\"" << name
             << "\", " << List("i", n[0], "%s%d") << ", " << List("o", n[1], "%s%d") << ", "
             << List("c", n[2], "&%s%d") << ", " << List("r", n[3], "%s%d") << ");\n}\n";
    }
    // Simple mode: only operators whose control values are single numbers
    // or strings.
    std::string simple;
    if (name.compare(0, 6, "tuple_") != 0 && !LibraryHas(name) && SimpleSignature(name, p, simple)) {
      header << "ZARVIK_API " << simple << ";\n";
      source << "extern \"C\" " << simple << " {\n";
      for (size_t i = 0; i < n[2]; ++i) {
        std::string t = SimpleType(*p.group[2][i], false);
        const char *init = t == "Zlong" ? "F_init_i" : t == "double" ? "F_init_d" : "F_init_s";
        source << "  zarvikc::Tuple c" << i << "t; " << init << "(&c" << i << "t.t, c" << i << ");\n";
      }
      for (size_t i = 0; i < n[3]; ++i)
        source << "  zarvikc::Tuple r" << i << "t;\n";
      source << "  Zerror err = T_" << name << "(";
      bool first = true;
      auto arg = [&](const std::string &text) {
        source << (first ? "" : ", ") << text;
        first = false;
      };
      for (size_t i = 0; i < n[0]; ++i) arg("i" + std::to_string(i));
      for (size_t i = 0; i < n[1]; ++i) arg("o" + std::to_string(i));
      for (size_t i = 0; i < n[2]; ++i) arg("c" + std::to_string(i) + "t.t");
      for (size_t i = 0; i < n[3]; ++i) arg("&r" + std::to_string(i) + "t.t");
      source << ");\n  if (err != Z_MSG_TRUE) return err;\n";
      for (size_t i = 0; i < n[3]; ++i) {
        std::string t = SimpleType(*p.group[3][i], true);
        source << "  if (r" << i << ") *r" << i << " = " << (t == "Zlong*" ? "F_get_i" : "F_get_d") << "(&r" << i
               << "t.t, 0);\n";
      }
      source << "  return Z_MSG_TRUE;\n}\n";
    }
    // C++: tuple functions return their one result; operators take
    // pointers for their outputs.
    const std::string method = CamelCase(name);
    if (name.compare(0, 6, "tuple_") == 0 && n[0] == 0 && n[1] == 0 && n[3] == 1) {
      cpp << "inline ZTuple " << method << "(";
      for (size_t i = 0; i < n[2]; ++i) cpp << (i ? ", " : "") << "const ZTuple& c" << i;
      cpp << ")\n{\n  ZTuple result;\n  ZCheck(T_" << name << "(";
      for (size_t i = 0; i < n[2]; ++i) cpp << "c" << i << ".C(), ";
      cpp << "result.Out()), \"" << name << "\");\n  return result;\n}\n";
    }
    cpp << "inline void " << method << "(";
    std::vector<std::string> params, call, after;
    std::string pre;
    for (size_t i = 0; i < n[0]; ++i) {
      params.push_back("const ZObject& i" + std::to_string(i));
      call.push_back("i" + std::to_string(i) + ".Key()");
    }
    for (size_t i = 0; i < n[1]; ++i) {
      params.push_back("ZObject* o" + std::to_string(i));
      pre += "  Zobject o" + std::to_string(i) + "k = 0;\n";
      call.push_back("&o" + std::to_string(i) + "k");
      after.push_back("  if (o" + std::to_string(i) + ") o" + std::to_string(i) + "->Reset(o" + std::to_string(i) +
                      "k); else clear_obj(o" + std::to_string(i) + "k);\n");
    }
    for (size_t i = 0; i < n[2]; ++i) {
      params.push_back("const ZTuple& c" + std::to_string(i));
      call.push_back("c" + std::to_string(i) + ".C()");
    }
    for (size_t i = 0; i < n[3]; ++i) {
      params.push_back("ZTuple* r" + std::to_string(i));
      pre += "  ZTuple r" + std::to_string(i) + "t;\n";
      call.push_back("r" + std::to_string(i) + "t.Out()");
      after.push_back("  if (r" + std::to_string(i) + ") *r" + std::to_string(i) + " = std::move(r" +
                      std::to_string(i) + "t);\n");
    }
    for (size_t i = 0; i < params.size(); ++i) cpp << (i ? ", " : "") << params[i];
    cpp << ")\n{\n" << pre << "  ZCheck(T_" << name << "(";
    for (size_t i = 0; i < call.size(); ++i) cpp << (i ? ", " : "") << call[i];
    cpp << "), \"" << name << "\");\n";
    for (const std::string &a : after) cpp << a;
    cpp << "}\n";
  }
  header << "\nZARVIK_END_C\n\n#endif\n";
  std::ofstream(dir + "/zarvikc/ZarvikC_ops.h") << header.str();
  std::ofstream(dir + "/ZarvikC_ops.cpp") << source.str();
  std::ofstream(dir + "/ZarvikCpp_ops.h") << cpp.str();
  return 0;
}
