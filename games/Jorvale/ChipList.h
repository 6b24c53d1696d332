// A list of chips that owns them: a chip taken out of the list is freed, emptying the list frees all.
#pragma once

#include "CDynamicArray.h"
#include "ChipMotion.h"

namespace Jorvale {

class ChipList {
public:
    ChipList() = default;
    ChipList(const ChipList&) = delete;
    ChipList& operator=(const ChipList&) = delete;
    ~ChipList() { RemoveAll(); }

    int GetCount() const { return m_chips.GetCount(); }
    bool IsEmpty() const { return m_chips.GetCount() == 0; }
    ChipMotion& At(int index) { return *m_chips.ElementAt(index); }
    const ChipMotion& At(int index) const { return *m_chips.ElementAt(index); }
    ChipMotion& Add() {
        auto* chip = new ChipMotion();
        m_chips.Add(chip);
        return *chip;
    }
    void RemoveAt(int index) {
        delete m_chips.ElementAt(index);
        m_chips.RemoveAt(index);
    }
    void RemoveAll() {
        for (int i = 0; i < m_chips.GetCount(); ++i) {
            delete m_chips.ElementAt(i);
        }
        m_chips.RemoveAll();
    }

private:
    CDynamicArray<ChipMotion*> m_chips;
};

} // namespace Jorvale
