// The keys of the word tables: one X-macro row per key, in table order, with the
// English text that is also every table's default. A key's value is its index
// into every table; the unused slots keep their places so later indices hold.
// The tutorial's hints follow the menu and HUD words, one title and one hint per step;
// then each mission's briefing line (Brief<n>, written by scripts/content/campaigns.py).
#pragma once
#include <span>
#include <string_view>

// The list does nothing by itself: the macro passed as X is applied to each row, and the row's
// place becomes the key's index. RateUs is 0, unused_44 is 44, ItemShop is 92, TutLookAround is
// 97, Brief1 is 109 and Brief60 is 168. Inserting or deleting a row shifts all later indices, so a
// number kept elsewhere would then pick another text. Keep odd spellings such as Succes or
// Deffence, since lookups go by the exact name. Every row but the last needs its closing
// backslash, and a // comment inside the list would swallow the rows after it.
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
    X(TutStayAlertHint, "Watch every side: soldiers move between covers.")               \
    X(Brief1, "Two waves of recruits cross the field. Take them all down.")              \
    X(Brief2, "Patrols walk the ridge. Keep it when the alarm goes up.")                 \
    X(Brief3, "Fuel barrels line the depot. One shot can burn a squad.")                 \
    X(Brief4, "Paratroopers drop on the farms. Hit them before they land.")              \
    X(Brief5, "Four waves hold the last line. Break every one.")                         \
    X(Brief6, "Gunships and armour come in. Use your rockets.")                          \
    X(Brief7, "Boats circle the harbour and a helicopter flies its round.")              \
    X(Brief8, "A fuel truck runs for the gate. Hit the barrels on its bed.")             \
    X(Brief9, "Hack the terminal, then shoot out every siren in time.")                  \
    X(Brief10, "Jump from the helicopter and hold the valley floor.")                    \
    X(Brief11, "Guard the supply truck to the end of the road.")                         \
    X(Brief12, "Rifle and shotgun in hand: advance point by point.")                     \
    X(Brief13, "Clear the way and reach the extraction before time runs out.")           \
    X(Brief14, "Plant the bomb at the depot wall and watch it fall.")                    \
    X(Brief15, "Pillars, sandbags and gun towers: break the fortified line.")            \
    X(Brief16, "Lookouts on the towers, paratroopers on the island.")                    \
    X(Brief17, "An armoured car leads the village garrison.")                            \
    X(Brief18, "The refinery burns easily. Paratroopers come to save it.")               \
    X(Brief19, "Hold the border checkpoint against its patrols.")                        \
    X(Brief20, "The forest camp fights back with armour and four waves.")                \
    X(Brief21, "Gunships over the snow base. Down them all.")                            \
    X(Brief22, "A convoy truck heads for the bridge. It must not cross.")                \
    X(Brief23, "Drop onto the pass. Paratroopers follow you down.")                      \
    X(Brief24, "The dam's alarms call reinforcements. Cut them off.")                    \
    X(Brief25, "Paratroopers land in the quarry pits. Larger squads.")                   \
    X(Brief26, "Ride the truck through the rail yard under fire.")                       \
    X(Brief27, "Storm the rooftops from wall to wall.")                                  \
    X(Brief28, "Leave the dusk town by the extraction point, fast.")                     \
    X(Brief29, "A depot in the desert. Plant the charge and get clear.")                 \
    X(Brief30, "Seal the island harbour: boats, helicopter, shore guards.")              \
    X(Brief31, "The compound again, with armour and bigger squads.")                     \
    X(Brief32, "Patrols guard the village ridge. Hold it once more.")                    \
    X(Brief33, "A gunship guards the refinery. Burn it anyway.")                         \
    X(Brief34, "Towers and pillars line the quarry. Break through.")                     \
    X(Brief35, "The air wing defends the airfield in force.")                            \
    X(Brief36, "Night patrol boats in the harbour. More guards ashore.")                 \
    X(Brief37, "A truck runs the border. Stop it at any cost.")                          \
    X(Brief38, "Hack the snow base terminal and silence its sirens.")                    \
    X(Brief39, "Fly in over the forest and hold the clearing.")                          \
    X(Brief40, "The freight line is long and watched from both sides.")                  \
    X(Brief41, "The fortress gate, the yard, the keep. Take them all.")                  \
    X(Brief42, "Cross the river to the extraction in time.")                             \
    X(Brief43, "The dam depot is well guarded. Bring it down.")                          \
    X(Brief44, "Back to the island: new lookouts, new paratroopers.")                    \
    X(Brief45, "Paratroopers and armour close the mountain pass.")                       \
    X(Brief46, "The last line at dusk, with paratroopers behind it.")                    \
    X(Brief47, "A gunship circles the rooftops. Big squads below.")                      \
    X(Brief48, "Paratroopers guard the valley fuel dump. Set it alight.")                \
    X(Brief49, "More patrols than ever on the ridge. Silence them all.")                 \
    X(Brief50, "A second fortified line, stronger than the first.")                      \
    X(Brief51, "The whole air wing takes off. Stand your ground.")                       \
    X(Brief52, "The harbour is under siege. Hold the quay.")                             \
    X(Brief53, "The convoy has an escort from the sky. Stop the truck.")                 \
    X(Brief54, "Armour guards the last terminal. Hack it and shoot.")                    \
    X(Brief55, "Drop into the snow with armour waiting below.")                          \
    X(Brief56, "The longest ride: keep the truck alive to the end.")                     \
    X(Brief57, "The final assault on the compound's keep.")                              \
    X(Brief58, "The last extraction leaves on time, with or without you.")               \
    X(Brief59, "The great depot stands behind its guards. Bring it down.")               \
    X(Brief60, "Everything they have left: two gunships and full squads.")

namespace words {

// Both views point at string literals from the macro rows, which live for the whole run, so a Key
// owns nothing and can be copied freely. The name is compared exactly by index_of and is how the
// briefing code finds its row. The empty English text is the only mark of an unused slot:
// is_unused looks at nothing else, so the word "unused" in a name has no effect, and emptying the
// English text of a real key would turn it into an unused one.
struct Key {
    std::string_view name;     // the key's name, as the table files spell it
    std::string_view english;  // empty for an unused slot
};

// Every key in table order.
std::span<const Key> keys();
// Written by hand and checked against the number of rows in word_keys.cpp, so a new row needs this
// raised as well. The sum is 97 menu and HUD rows (0 to 96), 12 tutorial rows (97 to 108) and 60
// briefing rows (109 to 168), which makes 169. Valid indices therefore end at 168, and is_unused
// returns false for 169 or -1 instead of reading past the array. A new mission needs a Brief row,
// this count and briefing_count raised together, because the build also checks briefing_count
// against the last mission number.
inline constexpr int key_count = 169;
// The briefing line of mission n (1 to briefing_count) is the key named "Brief<n>".
inline constexpr int briefing_count = 60;

// The key's index, or -1 for a name that is not a key.
int index_of(std::string_view name);
// An unused slot: no screen shows it, so its text may be absent from a table.
inline bool is_unused(int index) { return index >= 0 && index < key_count && keys()[index].english.empty(); }

}  // namespace words
