// The settings file: the models are read, a key written is read back, and
// every other model stays as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/files/settings_file.h"

using namespace kelvrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WorkFile("KELVRIN.INI");
  fuzz::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
  SettingsFile ini(path);
  StartupSettings before = LoadStartupSettings(ini);
  GetWorkPath(ini, ".app", false, "/app", "/docs");
  if (!ini.WriteIniString("Fuzz Section", "Fuzz Key", "value 1")) return 0;
  KELVRIN_FUZZ_CHECK(ini.ReadIniString("fuzz section", "FUZZ KEY", "") == "value 1");
  StartupSettings after = LoadStartupSettings(ini);
  KELVRIN_FUZZ_CHECK(after.Terminals.size() == before.Terminals.size());
  KELVRIN_FUZZ_CHECK(after.CommPort == before.CommPort);
  return 0;
}
