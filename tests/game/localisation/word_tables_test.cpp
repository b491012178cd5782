// The nine word tables: the telling rows of every language, keys outside the
// table, the shipped table files complete and clean, and the singleton rules
// of a table object (one per run, duplicates in a scene removed).
#include "localisation_fixture.h"

#include <array>

#include "engine/scene_loader.h"
#include "game/localisation/language_changer.h"
#include "game/localisation/language_table.h"
#include "game/localisation/word_keys.h"
#include "game/localisation/word_tables.h"

using loctest::AnswerProbe;
using loctest::LocTest;

namespace {

// One table key with its expected text per language. Ids start at 1, so language id sits at
// texts[id - 1]: Japanese, id 9, is texts[8].
struct Row {
    int key;
    std::array<const char*, 9> texts;  // language ids 1 to 9
};

// The order of the texts within a row is the language id, so a text put in the wrong place fails
// for two languages.
const Row telling_rows[] = {
    {0, {"RATE US", "给我们打分", "Bizi değerlendirin", "оцените нас", "قيمنا", "Nos califica",
         "đánh giá chúng tôi", "nilai kami", "私たちを評価してください"}},
    {31, {"100 COINS ARE ADDED TO YOUR TOTAL COINS", "100枚硬币将添加到您的总硬币中",
          "Toplam jetonunuza 100 jeton eklenir.", "100 монет добавляются к вашему общему количеству монет",
          "تتم إضافة 100 قطعة نقدية إلى مجموع العملات المعدنية", "Se añaden 100 monedas a tu total de monedas",
          "100 xu được thêm vào tổng số tiền của bạn", "100 Koin ditambahkan ke total koin Anda",
          "100コインがあなたの総コインに追加されます"}},
    {96, {"you lost, try again", "你输了，再试一次", "kaybettin, tekrar dene", "ты проиграл, попробуй еще раз",
          "لقد فقدت ، حاول مرة أخرى", "perdiste, intenta de nuevo", "bạn thua rồi, thử lại", "Anda kalah, coba lagi",
          "失くしました、もう一度やり直してください"}},
};

struct WordTables : LocTest {
    AnswerProbe& probe = w.create_object("Asker").add_component<AnswerProbe>();
    // Empties the probe first, so the result holds this question's answers and nothing earlier. No
    // frame is stepped between asking and reading: an answer that came a frame later would be
    // missing.
    std::vector<std::string> ask(int language, int key) {
        probe.got.clear();
        words::ask_table(language, key, probe.game_object());
        return probe.got;
    }
};

TEST_F(WordTables, EveryLanguageAnswersItsTellingRowsOnceAndAtOnce) {
    // Comparing with a one-element list catches a missing answer, a wrong text and a text sent
    // twice in one check.
    for (const Row& row : telling_rows)
        for (int id = 1; id <= 9; ++id)
            EXPECT_EQ(ask(id, row.key), std::vector<std::string>{row.texts[id - 1]}) << "language " << id << " key "
                                                                                     << row.key;
    // Two keys may share a text.
    EXPECT_EQ(ask(2, Language_Changer::Equip), std::vector<std::string>{"装备"});
    EXPECT_EQ(ask(2, Language_Changer::Equiped), std::vector<std::string>{"装备"});
}

TEST_F(WordTables, KeysOutsideTheTableAndUnusedSlotsSendNothing) {
    // Valid keys run from 0 to key_count - 1, so key_count itself is the first one past the end.
    for (int key : {words::key_count, -1, 100000, 44, 82, 88, 91}) EXPECT_TRUE(ask(9, key).empty()) << key;
    // Ids 0 and 10 lie just outside 1 to 9. Key 2 does have a text (PLAY in English), so the
    // refusal comes from the language and not from the key.
    EXPECT_FALSE(words::ask_table(0, 2, probe.game_object()));
    EXPECT_FALSE(words::ask_table(10, 2, probe.game_object()));
    EXPECT_TRUE(probe.got.empty());
}

TEST_F(WordTables, ShippedTablesAreCompleteTranslatedAndLoadWithoutComplaint) {
    const std::vector<std::string> english = words::english_texts();
    for (const words::Language& lang : words::languages()) {
        const std::vector<std::string>& texts = words::table_texts(lang.id);
        // Fatal on a mismatch, because the loop below indexes texts up to key_count - 1.
        ASSERT_EQ(texts.size(), static_cast<std::size_t>(words::key_count));
        int same_as_english = 0;
        for (int k = 0; k < words::key_count; ++k) {
            if (words::is_unused(k)) continue;
            EXPECT_FALSE(texts[k].empty()) << lang.file << " " << words::keys()[k].name;
            // The comparison counts as 0 or 1, so this adds up the keys whose text equals the
            // English one; up to five are tolerated below.
            same_as_english += texts[k] == english[k];
        }
        // A file that silently fell back to English would show here (a few words like "OK" or "ZOOM" may match).
        if (lang.id != 1) {
            EXPECT_LT(same_as_english, 6) << lang.file;
        }
    }
    // Checked last, so that a complaint raised by any of the reads above is counted too.
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

TEST_F(WordTables, ArabicTableKeepsReadingOrderUnshaped) {
    Arabic* table = Arabic::Instance();
    table->save_words(words::key_count);
    EXPECT_EQ(table->texts()[0], "قيمنا");
}

TEST_F(WordTables, ShortFillRequestStillHoldsEveryKey) {
    Russian* table = Russian::Instance();
    // 10 is far below key 96, which is asked for next: the short request is logged, yet the table
    // is filled whole.
    table->set__words(10);
    EXPECT_TRUE(r.log().contains("Word table asked for 10 entries"));
    // The table is called directly here and not through ask(), so the probe has to be emptied by
    // hand.
    probe.got.clear();
    table->what_is_translataion(96, &probe.game_object());
    EXPECT_EQ(probe.got, std::vector<std::string>{"ты проиграл, попробуй еще раз"});
}

TEST_F(WordTables, OneTableObjectPerRunNamedAfterItsClassAndKeptAcrossScenes) {
    Japanese* first = Japanese::Instance();
    EXPECT_EQ(first->game_object().name(), "Japanese");
    EXPECT_EQ(Japanese::Instance(), first);
    // Loading a scene and stepping a frame would remove an ordinary scene object; getting the same
    // pointer back shows that the table outlived the switch.
    ASSERT_TRUE(r.load("main_menu"));
    r.step();
    EXPECT_EQ(Japanese::Instance(), first);
}

TEST_F(WordTables, TwoPlacedTablesAreBothRemovedForAFreshOne) {
    English& a = w.create_object("TableA").add_component<English>();
    English& b = w.create_object("TableB").add_component<English>();
    // Weak references, because a and b dangle once their objects are removed, while get() then
    // returns null.
    const eng::ObjectRef ra(&a.game_object()), rb(&b.game_object());
    English* fresh = English::Instance();
    EXPECT_TRUE(r.log().contains("You have more than one English in the scene. You only need 1, it's a singleton!"));
    // The removal is looked for after a frame has run, not straight after Instance().
    r.step();
    EXPECT_EQ(ra.get(), nullptr);
    EXPECT_EQ(rb.get(), nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(English::Instance(), fresh);
    EXPECT_EQ(ask(1, 2), std::vector<std::string>{"PLAY"});
}

}  // namespace
