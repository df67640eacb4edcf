#pragma once
// The save store: every piece of the player's progress, kept in the platform's key-value store
// under fixed keys. A static class without state of its own: every operation reads or writes the
// store at once, so a value written is visible to the next read.
//
// The store: the one given to SetStore (the bootstrap hands over the save file before the
// start-up check runs); without one, the current World's StorageService store (a fresh in-memory
// store in tests). With neither, every operation does nothing and reads return their defaults
// (one log line says so).
//
// Value grammars: lists are elements joined by "|"; a reply entry is choice_section_node (choice
// 0 or 1 for a reply, -1 for a passed chapter end, -2 for a jump); a position string is the
// chapter, "|", then the reply list of that chapter ("0|0" is a character that has not started).
//
// Every operation that writes more than one key runs in one transaction scope of the store
// (Engine::KeyValueStore::Scope), so a kill, a crash or a full disk leaves all of its keys or
// none: the first start, adding a character, recording a reply, adding and removing a pending
// friend request, the hand states, the later-start count. Operations added later follow the same
// rule; an operation that calls others inside its scope makes them part of its transaction.
//
// A save whose first-start keys are incomplete (written by a build that could be killed halfway
// through a first start) is repaired by the start-up check: the missing values are written as a
// first start writes them, with one log line naming them; the same check brings values out of
// their range back into it and reports a position that disagrees with its reply list
// (SaveCheck.h).
//
// Save data comes from disk, so it is checked where an operation reads it: a key that holds the
// wrong kind of value, or a list element that is not a number, gets one log line naming the key,
// and the operation is skipped without touching any other key.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/storage/KeyValueStore.h"

class FenAllData {
public:
    // Not owned; null goes back to the current World's store.
    static void SetStore(Engine::KeyValueStore* store);
    static Engine::KeyValueStore* Store();

    // Start-up check, once per run: a later start counts up "PlayerGoCanSee"; a first start (no
    // such key) erases the store and writes the initial values. Returns the start counter, 0 after
    // a first start.
    static int GoCanSeeOne();
    // The keys and int values a first start writes, in the order it writes them.
    struct InitialValue {
        std::string key;
        int value;
    };
    static const std::vector<InitialValue>& FirstStartValues();

    // Characters of the message list.
    static void StratAiNumber();
    static int AddAiNumber(int Q);
    static int ShowAiNumber();
    static void AddAiToSpeak(int ID, int Key, int LevelsNumber);
    static std::optional<std::string> CanShowAllAiNameToPPf();

    // Reply lists and positions.
    static void StartMyLevel(int ID, int LevesNumber);
    static void UpdateMyLevels(int ID, int LevesNmber, int NumberInLeves, int LevesGoIn,
                               int ButtonGoNextNumber);
    static std::optional<std::string> ShowMyEveryLevesData(int ID, int LevesNmber);
    static void UpdatePlayerInNowLeves(int ID, const std::string& tmpLeves);
    static std::optional<std::string> ShowPlayerInNowLeves(int AIID);

    // Pending friend requests and their mark.
    static void NoStratAiNumber();
    static int NoAddAiNumber(int Q);
    static int NoShowAiNumber();
    static void NoAddAiToSpeak(int ID, int Key, int LevelsNumber);
    static void NoChangerAiSpreak(int ID);
    static std::optional<std::string> NoCanShowAllAiNameToPPf();

    // Energy, 0 to 100.
    static void StartDianNumber();
    static void ChangeDianNumber(int Number);
    static void ChangeDianNumber2(int Number);
    static int ShowNumberToDian();

    // Leave time, as local date-time text "YYYY-MM-DD HH:MM:SS".
    static void AddDisTime(const std::string& Distime);
    static std::optional<std::string> ShowDisTime();
    // The stored leave time as a date-time: none when absent or empty; none and one log line when
    // the text cannot be read back.
    static std::optional<Engine::DateTime> ShowDisTimeAsDate();
    // Whole hours / seconds between two date-times, fraction dropped, order irrelevant.
    static int GetSubHours(const Engine::DateTime& startTimer, const Engine::DateTime& endTimer);
    static int GetSubSeconds(const Engine::DateTime& startTimer, const Engine::DateTime& endTimer);

    // Profile unlock flags.
    static void aDDMyPlayer();
    static int ShowAiDataGoShowNumber();
    static void UpdateNumber(int ID);
    static void ChangeMyDataNumber(int ID);
    static int ShowNumber(int ID);

    // Guide-hand states of characters 1 and 3 (0 never opened, 1 opened, 2 left).
    static void StartMyStart();
    static void ChangeHandDoing(int ID, int Stidit);
    static int ShowHandStatick(int ID);

    // Full-screen advert switch (0 off, 1 on).
    static void StadkOneGoShowCha();
    static void ChangeChaPingNumber();
    static int ShowChaPingStatick();

    // A mark that nothing reads.
    static void StartMyStartGuoWai();
    static void ChangeHandDoingGuowai(int Stidit);
    static int ShowHandStatickGuoWai();

    // Album picture unlock states (0 locked, 1 unlocked, -1 absent).
    static void CanSeeAddAgainImageToAI(int AIID, int ImageID);
    static void ChangeAgainImageToAI(int AiID, int ImageID, int ChangeID);
    static int ShowAgainImageToAI(int AiID, int ImageIDToAi);
};
