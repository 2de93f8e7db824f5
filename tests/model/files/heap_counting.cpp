// This executable's heap is counted (support/heap_count.h).
#include "support/heap_count_new.h"
