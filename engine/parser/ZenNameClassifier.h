//===- ZenNameClassifier.h - What a scanned name stands for -----*- C++ -*-===//
//
// The scanner asks the function catalogue what kind of token a name is.
// The question sits behind this interface so that scanning can be checked
// against a catalogue of one's own.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENNAMECLASSIFIER_H
#define ZENGINE_PARSER_ZENNAMECLASSIFIER_H

#include <string>

class ZenIntOperationDescr;

class ZenNameClassifier {
public:
  enum Kind {
    Identifier,      ///< an ordinary name (variable, operator, keyword word)
    Function,        ///< a catalogue function callable by name
    IntegerConstant, ///< a named integer constant such as Z_MSG_TRUE
    LimitConstant    ///< a named limit or special value such as ZNULL
  };

  virtual ~ZenNameClassifier() = default;

  /// Kind of `name`; for Function, `*function` receives the catalogue entry.
  virtual Kind Classify(const std::string &name,
                        ZenIntOperationDescr **function) const = 0;
};

/// The classifier backed by the process-wide function catalogue.
const ZenNameClassifier &ZenCatalogueNameClassifier();

#endif
