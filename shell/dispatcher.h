// The one dispatcher of every menu, tool-bar, accelerator and posted command.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/notify.h"  // CommandParam

/// What the dispatcher asks of the frame window.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    virtual void RequestClose() = 0;                 ///< the closing question (command 2)
    virtual void ShowAboutBox() = 0;
    virtual void TileChildren() = 0;
    virtual void CascadeChildren() = 0;
    virtual void ArrangeIcons() = 0;
    /// Asks every MDI child without an owner to close (command 8).
    virtual void CloseChildren() = 0;
    virtual void OpenHelp() = 0;
    /// The test popup at the client area's top-left corner.
    virtual void ShowTestPopup() = 0;
    /// Starts (or restarts) the 2-second timer of the test gesture; false when it cannot.
    virtual bool StartTestKeyTimer() = 0;
    virtual void SetTestMenuCheck(int command, bool checked) = 0;
    /// Puts up the menu "Q7OpenMenu" (the ending test).
    virtual void ShowOpenMenu() = 0;
    /// Passes a command the dispatcher does not handle to the active MDI child.
    virtual void SendToActiveChild(int command, CommandParam param) = 0;
    /// The command line kept at start-up.
    virtual std::string_view CommandLine() const = 0;
};

/// Set by command 17 for two seconds; the frame's timer clears it.
extern bool TestKeyArmed;
/// The recon-satellite test flag (command 40023).
extern std::uint8_t ReconSatelliteTest;

/// Carries out the command whose id is the low word of `commandWord`; 0 when handled, 1 for an
/// id it does not know (after passing it to the active MDI child).
int DoFrameCommand(FrameHost& frame, int commandWord, CommandParam param);
/// Whether the dispatcher itself handles `command`.
bool DispatcherHandles(int command);
/// Whether an accelerator may send `command` now: a command the dispatcher handles
/// that has a command-state entry runs only while that entry is enabled.
bool AcceleratorAllowed(int command);

/// After the player's camp changed: area sight, targets, every view told.
void RefreshAfterCampSwitch();
