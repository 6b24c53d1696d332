// A double-buffer context: drawing goes into an own bitmap of the area and is copied back to the target
// when the object goes. A printing target is drawn on directly.
#pragma once

#include "classlib/CBitmap.h"
#include "classlib/CDC.h"

namespace Galmire {

class CMemoryDC : public CDC {
public:
    // An empty area takes the target's clip box.
    CMemoryDC(CDC* target, const RECT& area, bool copyBackground);
    ~CMemoryDC() override;
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    bool DrawsIntoMemory() const { return m_memory; }
    const CRect& Area() const { return m_area; }

private:
    CDC* m_target;
    CRect m_area;
    CBitmap m_bitmap;
    CBitmap* m_replaced = nullptr;
    bool m_memory;
};

} // namespace Galmire
