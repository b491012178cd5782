/*
 * Holds the caption of each subtitled callout in nine languages and looks it up by cue name.
 * subtitle_line() finds the row, turns the language number into a column and returns a copy of the
 * text with its reading direction; has_subtitle() only tells whether a row exists. The table is
 * constant data, so the lookups share no changing state and can be called in any order.
 */
#include "game/audio/subtitle_lines.h"

#include <array>

namespace voice {
namespace {

// Zero-based position of Arabic in Line::text, which is language number 5. It has to move if a
// column is ever inserted before it, or the wrong language would be treated as right-to-left.
constexpr int arabic_column = 4;

struct Line {
    // The name is compared exactly, including case, with the one passed to radio_subtitles::say().
    // A misspelt one is not reported anywhere; the callout simply has no caption.
    std::string_view cue;
    // English, Chinese, Turkish, Russian, Arabic (reading order), Spanish, Vietnamese, Indonesian, Japanese.
    std::array<std::string_view, 9> text;
};

// The position of a text in its row is the only thing that ties it to a language, so the order
// must be the same in every row. A row with fewer than nine texts still compiles and leaves the
// last ones empty, which would show a blank band, while a tenth text is a compile error. Cue names
// should be unique, because the search stops at the first match and a second row of the same name
// would not be reached.
constexpr Line lines[] = {
    {"play_mans_left", {"Enemies still out there.", "还有敌人。", "Hâlâ düşman var.", "Враги ещё остались.",
                        "ما زال هناك أعداء.", "Aún quedan enemigos.", "Vẫn còn kẻ địch.", "Masih ada musuh.",
                        "まだ敵が残っている。"}},
    {"play_reload", {"Reloading!", "装弹！", "Şarjör değişiyor!", "Перезарядка!", "إعادة التعبئة!", "¡Recargando!",
                     "Nạp đạn!", "Isi ulang!", "リロード！"}},
    {"play_go_sound", {"Let's go!", "出发！", "Haydi!", "Вперёд!", "هيا بنا!", "¡Vamos!", "Đi nào!", "Ayo!",
                       "行くぞ！"}},
    {"enemy_die_play", {"Enemy down.", "敌人倒下。", "Düşman düştü.", "Враг убит.", "سقط العدو.", "Enemigo abatido.",
                        "Hạ được địch.", "Musuh tumbang.", "敵を倒した。"}},
    {"underattack_play", {"We're under attack!", "我们遭到攻击！", "Saldırı altındayız!", "Нас атакуют!",
                          "نحن تحت الهجوم!", "¡Nos atacan!", "Chúng ta bị tấn công!", "Kita diserang!",
                          "攻撃を受けている！"}},
    {"play_looser", {"You lose.", "你输了。", "Kaybettin.", "Ты проиграл.", "لقد خسرت.", "Has perdido.", "Bạn thua rồi.",
                     "Kamu kalah.", "君の負けだ。"}},
    {"play_mission_accomplished", {"Mission accomplished!", "任务完成！", "Görev tamamlandı!", "Задание выполнено!",
                                   "تمت المهمة!", "¡Misión cumplida!", "Hoàn thành nhiệm vụ!", "Misi selesai!",
                                   "任務完了！"}},
    {"play_request_air_support", {"Requesting air support!", "请求空中支援！", "Hava desteği istiyorum!",
                                  "Запрашиваю поддержку с воздуха!", "نطلب دعمًا جويًا!", "¡Solicito apoyo aéreo!",
                                  "Yêu cầu không kích!", "Meminta bantuan udara!", "航空支援を要請！"}},
    {"play_under_heavyfire", {"We're under heavy fire!", "我们遭到猛烈射击！", "Yoğun ateş altındayız!",
                              "Мы под шквальным огнём!", "نحن تحت نيران كثيفة!", "¡Estamos bajo fuego intenso!",
                              "Chúng ta bị bắn dữ dội!", "Kita ditembaki habis-habisan!", "激しい銃撃を受けている！"}},
    {"play_generic_mission_fail", {"Mission failed.", "任务失败。", "Görev başarısız.", "Задание провалено.",
                                   "فشلت المهمة.", "Misión fallida.", "Nhiệm vụ thất bại.", "Misi gagal.",
                                   "任務失敗。"}},
    {"play_wave_sound", {"Here comes another wave!", "又一波敌人来了！", "Yeni bir dalga geliyor!",
                         "Идёт новая волна!", "موجة أخرى قادمة!", "¡Viene otra oleada!", "Một đợt nữa đang tới!",
                         "Gelombang berikutnya datang!", "次の波が来るぞ！"}},
    {"play_you_spotted", {"You've been spotted!", "你被发现了！", "Fark edildin!", "Тебя заметили!", "لقد كُشف أمرك!",
                          "¡Te han visto!", "Bạn bị phát hiện rồi!", "Kamu ketahuan!", "見つかったぞ！"}},
    {"play_golden_shot", {"Golden bullet!", "黄金子弹！", "Altın mermi!", "Золотая пуля!", "الرصاصة الذهبية!",
                          "¡Bala dorada!", "Viên đạn vàng!", "Peluru emas!", "ゴールデンバレット！"}},
    {"play_head_shot", {"Head shot!", "爆头！", "Kafadan vuruş!", "В голову!", "طلقة في الرأس!", "¡Tiro a la cabeza!",
                        "Bắn trúng đầu!", "Tembakan kepala!", "ヘッドショット！"}},
    {"play_open_fire", {"Open fire!", "开火！", "Ateş serbest!", "Открыть огонь!", "افتح النار!", "¡Abran fuego!",
                        "Khai hỏa!", "Tembak!", "撃て！"}},
    {"play_youare_notforjob", {"You're not cut out for this job.", "你不适合这份工作。", "Bu iş sana göre değil.",
                               "Ты не годишься для этой работы.", "أنت لا تصلح لهذه المهمة.",
                               "No estás hecho para este trabajo.", "Bạn không hợp với việc này.",
                               "Kamu tidak cocok untuk tugas ini.", "この仕事は向いていない。"}},
    {"play_youare_notgood", {"You're not good enough.", "你还不够好。", "Yeterince iyi değilsin.",
                             "Ты недостаточно хорош.", "أنت لست جيدًا بما يكفي.", "No eres lo bastante bueno.",
                             "Bạn chưa đủ giỏi.", "Kamu belum cukup bagus.", "まだ力不足だ。"}},
    {"play_shoot_for_head", {"Shoot for the head!", "瞄准头部！", "Kafaya nişan al!", "Стреляй в голову!",
                             "صوّب على الرأس!", "¡Apunta a la cabeza!", "Nhắm vào đầu!", "Bidik kepalanya!",
                             "頭を狙え！"}},
    {"play_try_again", {"Try again.", "再试一次。", "Tekrar dene.", "Попробуй ещё раз.", "حاول مرة أخرى.",
                        "Inténtalo de nuevo.", "Thử lại nhé.", "Coba lagi.", "もう一度やってみろ。"}},
    {"try_some_othertime", {"Try again some other time.", "改天再试吧。", "Başka zaman tekrar dene.",
                            "Попробуй в другой раз.", "حاول في وقت آخر.", "Inténtalo en otro momento.",
                            "Để lần khác thử lại.", "Coba lagi lain kali.", "また今度挑戦しろ。"}},
    {"OnBossCaught", {"Target captured!", "目标已抓获！", "Hedef yakalandı!", "Цель захвачена!", "تم القبض على الهدف!",
                      "¡Objetivo capturado!", "Đã bắt được mục tiêu!", "Target tertangkap!", "標的を確保！"}},
    {"ObjectiveCompleteSound", {"Objective complete!", "目标完成！", "Hedef tamamlandı!", "Цель выполнена!",
                                "تم إنجاز الهدف!", "¡Objetivo cumplido!", "Hoàn thành mục tiêu!", "Tujuan tercapai!",
                                "目標達成！"}},
};

// A linear search is enough for a table this small that is searched when a callout is shown. The
// pointer refers to the static table and stays valid for the whole run; null means that the cue
// has no caption.
const Line* find(std::string_view cue) {
    for (const Line& l : lines)
        if (l.cue == cue) return &l;
    return nullptr;
}

}  // namespace

// An unknown cue gives nullopt, which is different from a row with an empty text. The result owns
// its string, so the caller may keep or reshape it.
std::optional<Subtitle> subtitle_line(std::string_view cue, int language) {
    const Line* l = find(cue);
    if (!l) return std::nullopt;
    // Language numbers start at 1 and columns at 0: 1 gives column 0 (English) and 9 gives column
    // 8 (Japanese). Numbers outside 1 to 9, such as 0 or 12, fall back to English and keep the
    // index inside the array.
    const int i = language >= 1 && language <= 9 ? language - 1 : 0;
    // The direction follows the column actually used, so a number that fell back to English is
    // also marked left-to-right.
    return Subtitle{std::string(l->text[static_cast<std::size_t>(i)]), i == arabic_column};
}

// Lets a caller test for a caption without choosing a language or copying a text.
bool has_subtitle(std::string_view cue) { return find(cue) != nullptr; }

}  // namespace voice
