// The bag (BackpackLayer, content layer 3). Without it the bag is never
// built.
#pragma once

class BagService {
public:
    virtual ~BagService() = default;

    // Whether the bag screen is built; asking changes nothing.
    virtual bool isInit() { return false; }
};
