//===- ZenVectorDataObject.cpp - Vector values ----------------------------===//

#include "utilities/values/ZenVectorDataObject.h"

#include <memory>

using Guard = ZenValueContainer::ScopedLock;

ZenValueContainer::DataObject *ZenValueContainer::VectorDataObject::Clone() const {
  std::unique_ptr<VectorDataObject> copy(new VectorDataObject(kind, dimension));
  copy->elements.reserve(elements.size());
  // Each new element shares the old element's data object (taken under
  // that element's lock) and is copied only when written.
  for (const ZenValueContainer &element : elements)
    copy->elements.emplace_back(element);
  return copy.release();
}

bool ZenValueContainer::VectorDataObject::IsEqual(const DataObject *other) const {
  auto *vector = dynamic_cast<const VectorDataObject *>(other);
  if (!vector || vector->Length() != Length())
    return false;
  for (size_t i = 0; i < elements.size(); ++i)
    if (!elements[i].IsEqual(vector->elements[i]))
      return false;
  return true;
}

void ZenValueContainer::VectorDataObject::Clear(bool) { elements.clear(); }

bool ZenValueContainer::VectorDataObject::Matches(const ZenVarType &type) const {
  return DataObject::Matches(type) ||
         (elements.empty() && kind == ZenVarType::KindUndefined &&
          dimension == ZenVarType::DimAnyVector);
}

static void AppendText(std::string &text, const char *part) {
  if (part)
    text += part;
}

static void AppendSeparator(std::string &text, const ZenValueTextFormat &format) {
  AppendText(text, format.vectorSeparator);
  if (format.indent)
    for (int32_t level = 0; level < format.indentLevel; ++level)
      text += format.indent;
}

std::string
ZenValueContainer::VectorDataObject::ToString(const ZenValueTextFormat &format) const {
  std::string text;
  AppendText(text, format.vectorOpen);
  const int64_t count = Length();
  int64_t shown = count;
  if (format.maxVectorElements > 0 && format.maxVectorElements < count)
    shown = format.maxVectorElements;
  text.reserve(text.size() + static_cast<size_t>(shown) * 10);

  ZenValueTextFormat nested = format;
  nested.indentLevel = format.indentLevel <= 0 ? 0 : format.indentLevel + 1;
  for (int64_t i = 0; i < shown; ++i) {
    const ZenValueContainer &element = elements[static_cast<size_t>(i)];
    {
      Guard guard(element);
      const DataObject &value = element.GetDataObject();
      if (value.dimension >= 1) {
        text += value.ToString(nested);
      } else if (!value.IsControl()) {
        text += "?";
      } else {
        const ZenTuple &tuple = element.GetTupleUnlocked();
        if (tuple.Length() == 0) {
          AppendText(text, format.tupleOpen);
          AppendText(text, format.tupleClose);
        } else {
          // Elements always show their brackets.
          std::string part;
          tuple.ToString(part, format.maxTupleElements,
                         format.flags | ZenTuple::TextUtf8, format.tupleOpen,
                         format.tupleSeparator, format.tupleClose, format.quoteChar,
                         format.withHandleType && tuple.Length() == 1);
          text += part;
        }
      }
    }
    if (i + 1 < shown)
      AppendSeparator(text, format);
  }
  if (shown < count) {
    AppendSeparator(text, format);
    text += "...";
  }
  AppendText(text, format.vectorClose);
  return text;
}

ZenValueContainer::VectorDataObject *
ZenValueContainer::VectorDataObject::AssignElements(const VectorDataObject *other) {
  if (!other || other == this)
    return this;
  const size_t count = other->elements.size();
  if (elements.size() > count)
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(count),
                   elements.end());
  for (size_t i = 0; i < elements.size(); ++i)
    elements[i].Assign(other->elements[i]);
  elements.reserve(count);
  for (size_t i = elements.size(); i < count; ++i)
    elements.emplace_back(other->elements[i]);
  return this;
}

int64_t ZenValueContainer::CollectLeaves(const ZenValueContainer &container,
                                         ZenLeafList &leaves, bool lock) {
  std::unique_lock<std::recursive_mutex> guard(container.lock, std::defer_lock);
  if (lock)
    guard.lock();
  if (auto *vector = dynamic_cast<const VectorDataObject *>(&*container.data)) {
    int64_t total = 0;
    for (const ZenValueContainer &element : vector->elements)
      total += CollectLeaves(element, leaves, true);
    return total;
  }
  leaves.emplace_back(container);
  return container.data->Length();
}
