//===- ZPMapTypeRegistry.h - Creating property maps from type tags -*- C++ -*-===//

#ifndef ZP_COMMON_CORE_ZPMAPTYPEREGISTRY_H
#define ZP_COMMON_CORE_ZPMAPTYPEREGISTRY_H

#include "common/core/ZPPropertyMap.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZPCommon {

using MapCreator = std::function<std::unique_ptr<PropertyMap>()>;

/// A tag that no factory can create.
struct UnregisteredTypeException {
  int Tag;
};

class MapTypeRegistry {
public:
  /// Registers (or replaces) the creation of a default T under the pair.
  template <typename T> static bool RegisterType(const std::string &namespaceName, int tag) {
    Entries()[namespaceName][tag] = [] { return std::unique_ptr<PropertyMap>(new T()); };
    return true;
  }
  /// Created on first use, so static initialisers of any unit may register.
  static std::map<std::string, std::map<int, MapCreator>> &Entries();
};

class MapTypeFactoryInterface {
public:
  virtual ~MapTypeFactoryInterface() = default;
  virtual std::unique_ptr<PropertyMap> Create(int tag) const = 0;
  virtual bool CanCreate(int tag) const = 0;
};

/// A snapshot of one namespace: later registrations are not seen.
class MapTypeFactory : public MapTypeFactoryInterface {
public:
  explicit MapTypeFactory(std::map<int, MapCreator> creators) : m_creators(std::move(creators)) {}
  std::unique_ptr<PropertyMap> Create(int tag) const override;
  bool CanCreate(int tag) const override { return m_creators.count(tag) != 0; }

private:
  std::map<int, MapCreator> m_creators;
};

class AggregateMapTypeFactory : public MapTypeFactoryInterface {
public:
  explicit AggregateMapTypeFactory(std::vector<std::shared_ptr<MapTypeFactoryInterface>> factories)
      : m_factories(std::move(factories)) {}
  std::unique_ptr<PropertyMap> Create(int tag) const override;
  bool CanCreate(int tag) const override;

private:
  std::vector<std::shared_ptr<MapTypeFactoryInterface>> m_factories;
};

std::unique_ptr<MapTypeFactory> CreateMapTypeFactory(const std::string &namespaceName);

} // namespace ZPCommon

#endif
