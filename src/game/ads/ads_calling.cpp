#include "game/ads/ads_calling.h"

#include "engine/statics.h"

bool ads_calling::ads_removed = false;

static void reset_ads_calling_statics() { ads_calling::ads_removed = false; }
MM_STATICS(reset_ads_calling_statics)
