// The hero screen (HeroMainLayer, content layer 2). Without it nothing is
// built and the role's attribute record is not asked for.
#pragma once

class HeroService {
public:
    virtual ~HeroService() = default;

    // Whether the hero screen is built; redrawing its red dots.
    virtual bool isInit() { return false; }
    virtual void setImgNew() {}
    // Redraws its buttons (red dots, portrait, opened functions) when built.
    virtual void setBtnstae() {}
    // getRoleInforamtion: the role's attribute record (getUinfo) into Role.
    virtual void getRoleInforamtion() {}
};
