//===- ZenFileDialogFilter.cpp - Filter text of a file dialog -------------===//

#include "utilities/ZenFileDialogFilter.h"

#include "utilities/ZbTranslate.h"
#include "utilities/ZenTuple.h"

#include <set>

namespace {

std::string ElementText(const ZenTuple &tuple, Zlong index) {
  if (index >= tuple.length)
    return std::string();
  return tuple.At(index).GetS();
}

std::string GroupEntry(const std::string &patterns,
                       const std::string &description) {
  if (description.empty())
    return patterns;
  return description + " (" + patterns + ")";
}

} // namespace

std::string ZenFileDialogFilter(const ZenTuple &extensions,
                                const ZenTuple &descriptions,
                                std::string semanticType,
                                std::string &allFilesEntry) {
  if (extensions.length == 0 ||
      (descriptions.length != 0 && descriptions.length != extensions.length))
    return std::string();

  std::set<std::string> allPatterns, entries;
  std::string groupPatterns, groupDescription;
  int groups = 0;
  for (Zlong i = 0; i < extensions.length; ++i) {
    std::string ext = ElementText(extensions, i);
    allPatterns.insert(" *." + ext);
    std::string d = ElementText(descriptions, i);
    if (!d.empty() && (d == "." || d == groupDescription)) {
      groupPatterns += " *." + ext;
      continue;
    }
    if (!groupPatterns.empty())
      entries.insert(GroupEntry(groupPatterns, groupDescription));
    groupPatterns = "*." + ext;
    groupDescription = d;
    ++groups;
  }
  if (!groupPatterns.empty())
    entries.insert(GroupEntry(groupPatterns, groupDescription));

  std::string filter;
  if (groups > 1 && semanticType.find("read") != std::string::npos) {
    filter += ZbTranslate("Suitable Files (");
    for (const std::string &pattern : allPatterns)
      filter += pattern;
    filter += ");;";
  }
  for (const std::string &entry : entries)
    filter += entry + ";;";
  allFilesEntry.clear();
  if (groups > 1 && semanticType.find("write") != std::string::npos)
    allFilesEntry = ZbTranslate("All Files (*)");
  return filter;
}
