#pragma once

namespace kerbside {

// The flags one behaviour raises for another to poll, often across folders or scenes. They live
// here, below every game folder, so a folder that reads a flag need not include the one that sets
// it. Each is still reflected under its owner's name (MainSceneHandler.WhichLevel, ...), and its
// owner keeps it as a member of that name; a script's reset of statics clears them all.
struct SharedFlags {
    // MainSceneHandler (menu)
    // The play mode chosen in the menu: true for the city, false for offroad. Set by the menu as it
    // starts (city) and by its mode buttons; read by the driving scene (PlayHandler, ScoreCollector,
    // the mode hint) as it loads.
    static inline bool WhichLevel = false;
    // The driving scene is being entered from the menu: offer the weather choice once. Set by the
    // menu as it starts; ScoreCollector reads and clears it as it starts, showing the choice.
    static inline bool ISWeatherr = false;
    // The menu shows the tuning screen. Set and cleared by the menu's tuning commands; no behaviour
    // polls it (scripts and the inspector read it).
    static inline bool IsTuning = false;
    // The upgrades panel has just been opened. Set by the menu; CarCustomizer reads and clears it
    // in its frame, starting the upgrade buttons' animation.
    static inline bool IsRaceAnim = false;

    // GameManager (state)
    // A rewarded advert was watched to the end and its reward is due. Set by AdsManager; the menu
    // (MainSceneHandler) or the driving scene (ScoreCollector) pays the reward and clears it.
    static inline bool IsAdWatch = false;
    // A rewarded advert failed to show or did not pay out. Set by AdsManager; whoever asked for the
    // advert tells the player and clears it.
    static inline bool IsAdNotAvailable = false;
    // The player came home from the driving scene. Set by PlayHandler on the way to the menu; the
    // menu shows an interstitial on arrival and clears it.
    static inline bool IsHomeAd = false;

    // passengerPickUp (mission)
    // The walking passenger has reached the car. Set by OnPasengerCollision; passengerPickUp reads
    // it to board the passenger; ScoreCollector's triggers clear it for the next passenger.
    static inline bool IsGateOpen = false;
    // The passenger has boarded. Set by passengerPickUp; ScoreCollector reads and clears it as
    // the ride starts.
    static inline bool IsPassengerSit = false;

    // ScoreCollector (mission)
    // The car reached an offroad track's destination. Set by ScoreCollector's trigger; PlayHandler
    // reads and clears it in its frame, finishing the track.
    static inline bool IsDestination = false;
    // The car stopped at a passenger pick-up position. Set by ScoreCollector's trigger;
    // passengerPickUp reads and clears it in its frame, starting the boarding.
    static inline bool IsPassengerPick = false;
    // The first gift-pack or diamond mission is on offer or running. Set and cleared by
    // ScoreCollector's missions; CollisionDetection reads it to take a collected item off the map.
    static inline bool IsFirstLevel = false;
};

}  // namespace kerbside
