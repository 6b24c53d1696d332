// The hardware drawing engine. There is none here: GetD2DEngine gives null, and the callers take their
// plain drawing path.
#pragma once

class CD2DEngine {
public:
    static CD2DEngine* GetD2DEngine() { return nullptr; }

private:
    CD2DEngine() = default;
};
