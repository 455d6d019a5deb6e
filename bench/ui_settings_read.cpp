// Reading 500 settings through one store handle and through one handle per
// key: each open synchronises the settings file, so code that reads many
// settings in a row should open one handle for all of them.
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kKeys = 500;

struct Fixture {
  Fixture() {
    ZuiSettings::EnsureMainQSettings(dir.filePath(QStringLiteral("Zephrel.ini")));
    ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
    ZuiSettingGroup *group = registry->AddGroupByName(QStringLiteral("Bench"));
    ZuiSettingsStore store;
    for (int i = 0; i < kKeys; ++i) {
      keys.push_back(QStringLiteral("BenchKey%1").arg(i));
      settings.push_back(registry->AddSetting(group, keys.back(), 0));
      WriteSettingValue(store, keys.back(), i + 1, false);
    }
  }
  void DropCaches() {
    for (ZuiSetting *setting : settings)
      setting->DropCachedValue();
  }
  QTemporaryDir dir;
  std::vector<QString> keys;
  std::vector<ZuiSetting *> settings;
};

Fixture &Shared() {
  static Fixture fixture;
  return fixture;
}

void OneHandle(benchmark::State &state) {
  Fixture &f = Shared();
  const bool cold = state.range(0) != 0;
  for (auto _ : state) {
    if (cold)
      f.DropCaches();
    ZuiSettingsStore store;
    long sum = 0;
    for (const QString &key : f.keys)
      sum += ReadSettingInt(store, key);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(OneHandle)->Arg(0)->Arg(1)->ArgName("cold_cache")->Unit(benchmark::kMicrosecond);

void HandlePerKey(benchmark::State &state) {
  Fixture &f = Shared();
  const bool cold = state.range(0) != 0;
  for (auto _ : state) {
    if (cold)
      f.DropCaches();
    long sum = 0;
    for (const QString &key : f.keys) {
      ZuiSettingsStore store;
      sum += ReadSettingInt(store, key);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(HandlePerKey)->Arg(0)->Arg(1)->ArgName("cold_cache")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
