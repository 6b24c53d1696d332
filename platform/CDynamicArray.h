// The suite's growable array.
//
// Items of plain kinds (trivially copyable) move as bytes and the spare room behind the count is
// always zero bytes. Items of class kinds (CString and the like) are constructed, moved and destroyed
// as objects, so nothing leaks and no stale copy stays behind. Every bad size or index throws
// CInvalidArgException and changes nothing.
#pragma once

#include "classlib/Exceptions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <typename T> class CDynamicArray {
public:
    CDynamicArray() = default;
    CDynamicArray(const CDynamicArray&) = delete;
    CDynamicArray& operator=(const CDynamicArray&) = delete;
    virtual ~CDynamicArray() {
        DestroyItems(0, m_nCount);
        Release(m_pData);
    }

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    int GetGrowStep() const { return m_nGrowStep; }
    const T* GetData() const { return m_pData; }

    void EnsureCapacity(int n) {
        if (m_nCapacity >= n) {
            return;
        }
        const int step = m_nGrowStep != 0 ? m_nGrowStep : std::clamp(m_nCount / 8, 4, 1024);
        if (n > INT_MAX - step) {
            AfxThrowInvalidArgException();
        }
        const int capacity = n + step;
        T* buffer = Allocate(capacity);
        RelocateItems(buffer);
        Release(m_pData);
        m_pData = buffer;
        m_nCapacity = capacity;
    }

    void SetSize(int n) {
        if (n < 0) {
            AfxThrowInvalidArgException();
        }
        EnsureCapacity(n);
        if (n > m_nCount) {
            ConstructItems(m_nCount, n);
        } else {
            DestroyItems(n, m_nCount);
        }
        m_nCount = n;
    }

    void RemoveAll() {
        DestroyItems(0, m_nCount);
        m_nCount = 0;
    }

    T& ElementAt(int index) {
        CheckIndex(index);
        return m_pData[index];
    }
    const T& ElementAt(int index) const {
        CheckIndex(index);
        return m_pData[index];
    }
    T& operator[](int index) { return ElementAt(index); }
    const T& operator[](int index) const { return ElementAt(index); }
    const T& GetAt(int index) const { return ElementAt(index); }
    void SetAt(int index, const T& item) { ElementAt(index) = item; }

    int Add(const T& item) {
        if (m_nCount == INT_MAX) {
            AfxThrowInvalidArgException();
        }
        const int index = m_nCount;
        // An item that lives in this buffer is found again after the buffer moves.
        const int own = OwnIndex(item);
        EnsureCapacity(index + 1);
        new (m_pData + index) T(own >= 0 ? m_pData[own] : item);
        m_nCount = index + 1;
        return index;
    }

    void RemoveAt(int index) {
        if (index < 0 || index >= m_nCount) {
            AfxThrowInvalidArgException();
        }
        const int last = m_nCount - 1;
        if constexpr (kRelocatable) {
            DestroyItems(index, index + 1);
            std::memmove(static_cast<void*>(m_pData + index), m_pData + index + 1,
                         sizeof(T) * static_cast<std::size_t>(last - index));
        } else {
            std::move(m_pData + index + 1, m_pData + m_nCount, m_pData + index);
        }
        DestroyItems(last, last + 1);
        m_nCount = last;
    }

    void Copy(const CDynamicArray& source) {
        if (&source == this) {
            return;
        }
        EnsureCapacity(source.m_nCount);
        if constexpr (kRelocatable) {
            DestroyItems(0, m_nCount);
            if (source.m_nCount > 0) { // an empty array may have no buffer at all
                std::memcpy(static_cast<void*>(m_pData), source.m_pData,
                            sizeof(T) * static_cast<std::size_t>(source.m_nCount));
            }
        } else {
            const int kept = std::min(m_nCount, source.m_nCount);
            std::copy(source.m_pData, source.m_pData + kept, m_pData);
            DestroyItems(kept, m_nCount);
            std::uninitialized_copy(source.m_pData + kept, source.m_pData + source.m_nCount, m_pData + kept);
        }
        m_nCount = source.m_nCount;
    }

    int Append(const CDynamicArray& source) {
        if (&source == this || source.m_nCount > INT_MAX - m_nCount) {
            AfxThrowInvalidArgException();
        }
        if (source.m_nCount == 0) {
            return m_nCount;
        }
        EnsureCapacity(m_nCount + source.m_nCount);
        std::uninitialized_copy(source.m_pData, source.m_pData + source.m_nCount, m_pData + m_nCount);
        m_nCount += source.m_nCount;
        return m_nCount;
    }

private:
    static constexpr bool kRelocatable = std::is_trivially_copyable_v<T>;

    void CheckIndex(int index) const {
        if (index < 0 || index >= m_nCount) {
            AfxThrowInvalidArgException();
        }
    }

    // The item's index when it lives in this buffer, else -1 (by address, as integers: the buffer may
    // be released once the index is known).
    int OwnIndex(const T& item) const {
        if (!IsOwnItem(item)) {
            return -1;
        }
        const auto at = reinterpret_cast<std::uintptr_t>(&item);
        const auto begin = reinterpret_cast<std::uintptr_t>(m_pData);
        return static_cast<int>((at - begin) / sizeof(T));
    }

    bool IsOwnItem(const T& item) const {
        return m_pData != nullptr && std::less_equal<const T*>()(m_pData, &item) &&
               std::less<const T*>()(&item, m_pData + m_nCount);
    }

    static T* Allocate(int capacity) {
        const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(capacity);
        void* raw = ::operator new (bytes, std::align_val_t{alignof(T)});
        std::memset(raw, 0, bytes);
        return static_cast<T*>(raw);
    }

    static void Release(T* buffer) {
        if (buffer != nullptr) {
            ::operator delete (static_cast<void*>(buffer), std::align_val_t{alignof(T)});
        }
    }

    void RelocateItems(T* buffer) {
        if constexpr (kRelocatable) {
            if (m_nCount > 0) {
                std::memcpy(static_cast<void*>(buffer), m_pData,
                            sizeof(T) * static_cast<std::size_t>(m_nCount));
            }
        } else {
            std::uninitialized_move(m_pData, m_pData + m_nCount, buffer);
            std::destroy(m_pData, m_pData + m_nCount);
        }
    }

    // New items are zero bytes; kinds with a constructor get it run as well.
    void ConstructItems(int from, int to) {
        if constexpr (!std::is_trivially_default_constructible_v<T>) {
            for (int i = from; i < to; ++i) {
                new (m_pData + i) T();
            }
        }
    }

    // Removed items are destroyed (class kinds) and their bytes zeroed.
    void DestroyItems(int from, int to) {
        if (from >= to) {
            return;
        }
        std::destroy(m_pData + from, m_pData + to);
        std::memset(static_cast<void*>(m_pData + from), 0, sizeof(T) * static_cast<std::size_t>(to - from));
    }

    T* m_pData = nullptr;
    int m_nCapacity = 0;
    int m_nGrowStep = 0;
    int m_nCount = 0;
};
