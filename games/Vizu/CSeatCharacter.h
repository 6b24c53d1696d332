// The animated figure of one seat: a picture strip per action, read from the character folders beside
// the program, with the frame counts and the anchor point of the character's configuration.
#pragma once

#include "brannic/CD3DTexture.h"
#include "brannic/CLapseCount.h"
#include "classlib/Geometry.h"

#include <string>

namespace Vizu {

enum CharacterAction : BYTE {
    ACTION_NONE = 0,
    ACTION_IDLE = 1,
    ACTION_CALL = 2,
    ACTION_PLAY = 3,
    ACTION_SCARED = 4,
    ACTION_WIN = 5,
    ACTION_LOSE = 6,
};
inline constexpr int ACTION_COUNT = 6;
inline constexpr WORD NO_CHARACTER = 0xFFFF;

class CSeatCharacter {
public:
    // The seat's side folder: "Left\", "Self\" or "Right\".
    void SetSeat(WORD seat);
    // A new set forgets the configuration read for the old one.
    void SetSet(WORD set);
    WORD Set() const { return m_set; }
    // The action restarts at frame 0.
    void SetAction(BYTE action);
    BYTE Action() const { return m_action; }
    BYTE FrameIndex() const { return m_frameIndex; }
    int FrameCount() const { return m_frameCount; }
    // The frame counts of actions 1..6 as configured (0: the action has no frames).
    int ConfiguredFrames(BYTE action) const {
        return action >= 1 && action <= ACTION_COUNT ? m_frames[action - 1] : 0;
    }
    bool HasConfiguration() const { return m_configured; }
    bool ConfigurationRead() const { return m_configRead; }

    void SetPoint(CPoint point) { m_point = point; }
    CPoint Point() const { return m_point; }

    // Every 600 ms the next frame; true when the action reached its last frame and went back to 0.
    bool StepFrame();
    // The picture of the current action (loaded when the action changed), frame frameIndex at the point.
    void Draw(CD3DDevice* device);
    // Releases the picture.
    void Release();

private:
    std::u16string SideFolder(const char16_t* side) const;
    void ReadConfiguration();
    void LoadPicture(CD3DDevice* device);

    WORD m_seat = 0;
    WORD m_set = NO_CHARACTER;
    BYTE m_action = ACTION_NONE;
    BYTE m_loadedAction = ACTION_NONE;
    int m_frameCount = 0;
    BYTE m_frameIndex = 0;
    int m_frames[ACTION_COUNT] = {};
    bool m_configRead = false;
    bool m_configured = false;
    CPoint m_point;
    CD3DTexture m_picture;
    CLapseCount m_counter;
};

} // namespace Vizu
