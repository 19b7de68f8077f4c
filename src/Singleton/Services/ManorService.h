// The manor (NewManorLayer). Without it nothing is ready to collect.
#pragma once

#include <cstdint>

class ManorService {
public:
    virtual ~ManorService() = default;

    // The coins ready to collect (element 3 of collect_number).
    virtual int64_t coinsReady() { return 0; }
    // The granary's food ready to collect (element 2 of collect_number).
    virtual int64_t foodReady() { return 0; }
    // The crystals ready to collect (element 4 of collect_number).
    virtual int64_t crystalsReady() { return 0; }
};
