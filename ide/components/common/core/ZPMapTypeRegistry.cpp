#include "common/core/ZPMapTypeRegistry.h"

namespace ZPCommon {

std::map<std::string, std::map<int, MapCreator>> &MapTypeRegistry::Entries() {
  static std::map<std::string, std::map<int, MapCreator>> entries;
  return entries;
}

std::unique_ptr<PropertyMap> MapTypeFactory::Create(int tag) const {
  auto found = m_creators.find(tag);
  if (found == m_creators.end())
    throw UnregisteredTypeException{tag};
  return found->second();
}

std::unique_ptr<PropertyMap> AggregateMapTypeFactory::Create(int tag) const {
  for (const auto &factory : m_factories)
    if (factory->CanCreate(tag))
      return factory->Create(tag);
  throw UnregisteredTypeException{tag};
}

bool AggregateMapTypeFactory::CanCreate(int tag) const {
  for (const auto &factory : m_factories)
    if (factory->CanCreate(tag))
      return true;
  return false;
}

std::unique_ptr<MapTypeFactory> CreateMapTypeFactory(const std::string &namespaceName) {
  return std::make_unique<MapTypeFactory>(MapTypeRegistry::Entries()[namespaceName]);
}

} // namespace ZPCommon
