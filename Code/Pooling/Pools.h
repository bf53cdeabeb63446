#pragma once
// Every effect pool and the deferred disposal, for callers that set effects off.
#include "Code/Pooling/BloodDecalsPool.h"
#include "Code/Pooling/BloodFountainPool.h"
#include "Code/Pooling/BloodPool.h"
#include "Code/Pooling/BloodSprayPool.h"
#include "Code/Pooling/CoinPool.h"
#include "Code/Pooling/CritPool.h"
#include "Code/Pooling/ExplosionPool.h"
#include "Code/Pooling/GarbageProcessor.h"
#include "Code/Pooling/HitBlockParticlesPool.h"
#include "Code/Pooling/HitPool.h"
#include "Code/Pooling/SparksPool.h"
