// The keys of the word tables: one X-macro row per key, in table order, with the
// English text that is also every table's default. A key's value is its index
// into every table; the unused slots keep their places so later indices hold.
// The tutorial's hints follow the menu and HUD words, one title and one hint per step.
#pragma once
#include <span>
#include <string_view>

#define MM_WORD_KEYS(X)                                                                  \
    X(RateUs, "RATE US")                                                                 \
    X(MoreGames, "MORE GAMES")                                                           \
    X(Play, "PLAY")                                                                      \
    X(Start, "START")                                                                    \
    X(Settings, "SETTINGS")                                                              \
    X(Store, "STORE")                                                                    \
    X(Sound, "SOUND")                                                                    \
    X(Music, "MUSIC")                                                                    \
    X(Airstrike, "AIRSTRIKE")                                                            \
    X(Medic, "MEDICKIT")                                                                 \
    X(Coins, "COINS")                                                                    \
    X(Buy, "BUY")                                                                        \
    X(Upgrade, "UPGRADE")                                                                \
    X(Clip, "CLIP")                                                                      \
    X(zoom, "ZOOM")                                                                      \
    X(damage, "GUN DAMAGE")                                                              \
    X(weaponselection, "WEAPON SELETION")                                                \
    X(characterselection, "CHARACTER SELETION")                                          \
    X(loading, "LOADING")                                                                \
    X(taptostart, "TAP TO START")                                                        \
    X(Gamepause, "GAME PAUSE")                                                           \
    X(next, "NEXT")                                                                      \
    X(home, "HOME")                                                                      \
    X(restart, "RESTART")                                                                \
    X(exit, "EXIT")                                                                      \
    X(quit, "QUIT")                                                                      \
    X(LevelFailed, "LEVEL FAILED")                                                       \
    X(LevelCompleted, "LEVEL COMPLETED")                                                 \
    X(RateUsForFutureUpdates, "RATE US FOR FUTURE UPDATES")                              \
    X(Share, "SHARE")                                                                    \
    X(ShareUs, "SHARE US")                                                               \
    X(Coinsareaddedtoyourtotalcoins, "100 COINS ARE ADDED TO YOUR TOTAL COINS")          \
    X(YourCoinsAreDoubledNow, "YOUR COINS ARE DOUBLED NOW")                              \
    X(Victory, "VICTORY")                                                                \
    X(Succes, "SUCCESS")                                                                 \
    X(OUtOfCoins, "OUT OF COINS")                                                        \
    X(NotEnoughCoins, "NOT ENOUGH COINS")                                                \
    X(Retry, "RETRY")                                                                    \
    X(Continue, "CONTINUE")                                                              \
    X(Pack, "PACK")                                                                      \
    X(back, "BACK")                                                                      \
    X(Download, "DOWNLOAD")                                                              \
    X(Privacy, "PRIVACY")                                                                \
    X(Options, "OPTIONS")                                                                \
    X(unused_44, "")                                                                     \
    X(Enable, "ENABLE")                                                                  \
    X(Disable, "DISABLE")                                                                \
    X(LevelSelection, "LEVEL SELECTION")                                                 \
    X(Equip, "EQUIP")                                                                    \
    X(Equiped, "EQUIPED")                                                                \
    X(Grenade, "GRENADE")                                                                \
    X(Sensitivity, "SENSITIVITY")                                                        \
    X(close, "CLOSE")                                                                    \
    X(Ok, "OK")                                                                          \
    X(Resume, "RESUME")                                                                  \
    X(EnemiesKilled, "ENEMIES KILLED")                                                   \
    X(Headshots, "HEADSHOTS")                                                            \
    X(CoinsEarned, "COINS EARNED")                                                       \
    X(WeaponUpgrade, "WEAPON UPGRADE")                                                   \
    X(Yes, "YES")                                                                        \
    X(No, "NO")                                                                          \
    X(Agree, "AGREE")                                                                    \
    X(Get, "GET")                                                                        \
    X(Rocket, "ROCKET")                                                                  \
    X(open, "OPEN")                                                                      \
    X(pack1, "PACK 1")                                                                   \
    X(pack3, "PACK 3")                                                                   \
    X(pack5, "PACK 5")                                                                   \
    X(cluster1, "CLUSTER 1")                                                             \
    X(cluster3, "CLUSTER 3")                                                             \
    X(cluster5, "CLUSTER 5")                                                             \
    X(Objectives, "OBJECTIVES")                                                          \
    X(Health, "HEALTH")                                                                  \
    X(Power, "POWER")                                                                    \
    X(Deffence, "DEFENCE")                                                               \
    X(Unlocklevel, "UNLOCK LEVEL")                                                       \
    X(lockedlevel, "LOCKED LEVEL")                                                       \
    X(Level, "LEVEL")                                                                    \
    X(languages, "LANGUAGES")                                                            \
    X(DoYouEnjoytheGame, "DO YOU ENJOY THE GAME?")                                       \
    X(ON, "ON")                                                                          \
    X(OFF, "OFF")                                                                        \
    X(unused_82, "")                                                                     \
    X(ClipSize, "GUN CLIPSIZE")                                                          \
    X(Stability, "GUN STABILITY")                                                        \
    X(Done, "DONE")                                                                      \
    X(LikeUsOnFacebook, "LIKE US ON FACEBOOK")                                           \
    X(ShareThisGameWithYourFriends, "SHARE THIS GAME AND COMPETE WITH YOUR FRIENDS")     \
    X(unused_88, "")                                                                     \
    X(unused_89, "")                                                                     \
    X(unused_90, "")                                                                     \
    X(unused_91, "")                                                                     \
    X(ItemShop, "ITEM SHOP")                                                             \
    X(Properties, "PROPERTIES")                                                          \
    X(IncreaseYourHealthPower, "INCREASE YOUR HEALTH POWER!")                            \
    X(useRocketToDeferEnemies, "USE ROCKETS TO DEFER ENEMIES!")                          \
    X(youLostTryAgain, "you lost, try again")                                            \
    X(TutLookAround, "LOOK AROUND")                                                      \
    X(TutLookAroundHint, "Drag on the screen to turn your view.")                        \
    X(TutFindTheEnemy, "FIND THE ENEMY")                                                 \
    X(TutFindTheEnemyHint, "Sweep the area slowly and spot the soldiers.")               \
    X(TutAim, "AIM")                                                                     \
    X(TutAimHint, "Slide the zoom ring to look through the scope.")                      \
    X(TutShoot, "SHOOT")                                                                 \
    X(TutShootHint, "Hold the crosshair on a soldier and press fire.")                   \
    X(TutHeavySupport, "HEAVY SUPPORT")                                                  \
    X(TutHeavySupportHint, "Pinned down? Call an air strike with its button.")           \
    X(TutStayAlert, "STAY ALERT")                                                        \
    X(TutStayAlertHint, "Watch every side: soldiers move between covers.")

namespace words {

struct Key {
    std::string_view name;     // the key's name, as the table files spell it
    std::string_view english;  // empty for an unused slot
};

// Every key in table order.
std::span<const Key> keys();
inline constexpr int key_count = 109;

// The key's index, or -1 for a name that is not a key.
int index_of(std::string_view name);
// An unused slot: no screen shows it, so its text may be absent from a table.
inline bool is_unused(int index) { return index >= 0 && index < key_count && keys()[index].english.empty(); }

}  // namespace words
