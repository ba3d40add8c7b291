// Compiled by the layer probes (cmake/layers.cmake) with one layer's include set: it includes
// the one header the probe names, and must build exactly when that layer may see it.
#include TESSERA_PROBE_HEADER

int tesseraLayerProbe() { return 0; }
