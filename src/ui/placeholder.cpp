// Keeps the Qt library non-empty while its first windows are being written.
namespace kelvrin::ui {
int QtLayerVersion() { return 1; }
}  // namespace kelvrin::ui
