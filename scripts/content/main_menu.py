#!/usr/bin/env python3
"""Writes assets/scenes/main_menu.json and assets/prefabs/menus/*.json: the main menu is authored here.
usage: scripts/content/main_menu.py [repository root]"""
import json, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
STAGE = int(os.environ.get("STAGE", "9"))  # build the panels up to this stage (all by default)

# ---------------------------------------------------------------- colours
BG = [0.09, 0.11, 0.10, 1]
PANEL = [0.13, 0.16, 0.14, 0.97]
CARD = [0.18, 0.22, 0.19, 1]
BTN = [0.78, 0.58, 0.20, 1]
BTN2 = [0.30, 0.37, 0.32, 1]
RED = [0.62, 0.22, 0.18, 1]
GREEN = [0.26, 0.52, 0.30, 1]
GREY = [0.32, 0.33, 0.33, 1]
HILITE = [0.95, 0.80, 0.35, 1]
TXT = [0.94, 0.93, 0.88, 1]
DARK_TXT = [0.10, 0.10, 0.09, 1]
GOLD = [0.95, 0.76, 0.30, 1]
MUTED = [0.70, 0.72, 0.68, 1]
RING = [0.95, 0.76, 0.30, 0.75]  # the main panel's scope rings

def rt(x, y, w, h, anchor=(0.5, 0.5)):
    f = {}
    if tuple(anchor) != (0.5, 0.5):  # the centre is the default
        f["anchor_min"] = list(anchor)
        f["anchor_max"] = list(anchor)
    f["anchored_position"] = [x, y]
    f["size_delta"] = [w, h]
    return {"type": "RectTransform", "fields": f}

def stretch():
    return {"type": "RectTransform", "fields": {
        "anchor_min": [0, 0], "anchor_max": [1, 1], "anchored_position": [0, 0], "size_delta": [0, 0]}}

def obj(name, components=None, children=None, active=None, tag=None):
    o = {"name": name, "layer": "UI"}
    if tag: o["tag"] = tag
    if active is not None: o["active"] = active
    o["components"] = components or []
    if children: o["children"] = children
    return o

def image(color, raycast=True, **extra):
    f = {"color": color}
    if not raycast: f["raycast_target"] = False
    f.update(extra)
    return {"type": "Image", "fields": f}

def text(t, size=28, color=TXT, align=4):
    return {"type": "Text", "fields": {"text": t, "font_size": size, "color": color, "alignment": align}}

def panel(name, children, active=False, color=PANEL, tag=None, extra=None):
    return obj(name, [stretch(), image(color)] + (extra or []), children, active=active, tag=tag)

def box(name, x, y, w, h, color, children=None, active=None, extra=None, raycast=False):
    return obj(name, [rt(x, y, w, h), image(color, raycast)] + (extra or []), children, active=active)

# The publisher's other games shown by the own promotion (names are titles: the same in every language).
PROMO_GAMES = [("SNIPER STRIKE 2", "com.example.sniperstrike2"), ("COMMANDO RAID", "com.example.commandoraid"),
               ("DESERT SHOOTER", "com.example.desertshooter")]
PROMO_COLOURS = [[0.2, 0.3, 0.5, 1], [0.45, 0.25, 0.15, 1], [0.35, 0.4, 0.2, 1]]

# ---------------------------------------------------------------- translation
# A label whose caption is a word-table text carries a Language_Changer with that key
# (the keys are read from the game's key list); a few captions without a key carry
# their own texts, one per language id 0 to 9 (0: no language chosen yet).
def word_keys():
    import re
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "game", "localisation", "word_keys.h")
    with open(src, encoding="utf-8") as f:
        rows = re.findall(r'X\((\w+), "((?:[^"\\]|\\.)*)"\)', f.read())
    return {english: i for i, (_, english) in enumerate(rows) if english}

WORD_KEYS = word_keys()
# Captions shown as the text of a nearby key.
CAPTION_KEYS = {"LANGUAGE": "LANGUAGES", "Music": "MUSIC", "Sound": "SOUND", "LOCKED": "LOCKED LEVEL",
                "Clip size": "GUN CLIPSIZE", "Damage": "GUN DAMAGE", "Stability": "GUN STABILITY", "Health": "HEALTH",
                "EQUIPPED": "EQUIPED", "coins": "COINS", "MEDIC KIT": "MEDICKIT", "MEDIC KITS": "MEDICKIT",
                "AIR STRIKE": "AIRSTRIKE", "AIR STRIKES": "AIRSTRIKE", "ROCKETS": "ROCKET",
                "Would you like to rate the game?": "DO YOU ENJOY THE GAME?"}
# Captions without a key carry their own texts, in the order English, Chinese, Turkish, Russian,
# Arabic (reading order; shaped when shown), Spanish, Vietnamese, Indonesian, Japanese.
OWN_TEXTS = {
    "Scope look speed": ["Scope look speed", "瞄准镜视角速度", "Dürbün bakış hızı", "Скорость обзора в прицеле",
                         "سرعة النظر بالمنظار", "Velocidad con mira", "Tốc độ nhìn khi ngắm", "Kecepatan bidik",
                         "スコープ視点速度"],
    "CONTROLS": ["CONTROLS", "操作", "KONTROLLER", "УПРАВЛЕНИЕ", "التحكم", "CONTROLES", "ĐIỀU KHIỂN", "KONTROL",
                 "操作方法"],
    "RELOAD": ["RELOAD", "装弹", "YENİDEN DOLDUR", "ПЕРЕЗАРЯДКА", "إعادة التعبئة", "RECARGAR", "NẠP ĐẠN", "ISI ULANG",
               "リロード"],
    "WEAPONS": ["WEAPONS", "武器", "SİLAHLAR", "ОРУЖИЕ", "الأسلحة", "ARMAS", "VŨ KHÍ", "SENJATA", "武器"],
    "DUCK": ["DUCK", "蹲下", "EĞİL", "ПРИГНУТЬСЯ", "انحناء", "AGACHARSE", "CÚI XUỐNG", "MERUNDUK", "しゃがむ"],
    "ITEMS": ["ITEMS", "道具", "EŞYALAR", "ПРЕДМЕТЫ", "العناصر", "OBJETOS", "VẬT PHẨM", "ITEM", "アイテム"],
    "PAUSE": ["PAUSE", "暂停", "DURAKLAT", "ПАУЗА", "إيقاف مؤقت", "PAUSA", "TẠM DỪNG", "JEDA", "一時停止"],
    "ACCESSIBILITY": ["ACCESSIBILITY", "辅助功能", "ERİŞİLEBİLİRLİK", "ДОСТУПНОСТЬ", "سهولة الاستخدام",
                      "ACCESIBILIDAD", "TRỢ NĂNG", "AKSESIBILITAS", "アクセシビリティ"],
    "Subtitles": ["Subtitles", "字幕", "Altyazılar", "Субтитры", "الترجمة المصاحبة", "Subtítulos", "Phụ đề",
                  "Subtitel", "字幕"],
    "Left-handed HUD": ["Left-handed HUD", "左手操作界面", "Solak arayüz", "Интерфейс для левши",
                        "واجهة لليد اليسرى", "Interfaz para zurdos", "Giao diện tay trái", "Tampilan kidal",
                        "左利き用HUD"],
    "Crosshair colours": ["Crosshair colours", "准星颜色", "Nişangâh renkleri", "Цвета прицела", "ألوان التصويب",
                          "Colores de la mira", "Màu tâm ngắm", "Warna bidikan", "照準の色"],
    "Assault fire": ["Assault fire", "突击射击", "Taarruz ateşi", "Огонь в штурме", "إطلاق الهجوم",
                     "Disparo de asalto", "Bắn khi tấn công", "Tembakan serbu", "突撃時の射撃"],
    "HUD scale": ["HUD scale", "界面大小", "Arayüz boyutu", "Размер интерфейса", "حجم الواجهة",
                  "Tamaño de interfaz", "Cỡ giao diện", "Ukuran tampilan", "HUDの大きさ"],
    "NORMAL": ["NORMAL", "普通", "NORMAL", "ОБЫЧНЫЕ", "عادية", "NORMALES", "BÌNH THƯỜNG", "NORMAL", "通常"],
    "COLOUR-BLIND SAFE": ["COLOUR-BLIND SAFE", "色盲友好", "RENK KÖRÜ DOSTU", "ДЛЯ ДАЛЬТОНИКОВ",
                          "مناسبة لعمى الألوان", "PARA DALTÓNICOS", "CHO NGƯỜI MÙ MÀU", "RAMAH BUTA WARNA",
                          "色覚対応"],
    "TOGGLE": ["TOGGLE", "点按切换", "DOKUN-AÇ/KAPA", "ПО НАЖАТИЮ", "تبديل", "ALTERNAR", "CHẠM BẬT/TẮT", "SEKALI TEKAN",
               "タップで切替"],
    "HOLD": ["HOLD", "按住", "BASILI TUT", "УДЕРЖИВАТЬ", "ضغط مستمر", "MANTENER", "GIỮ", "TAHAN", "長押し"],
    "KEYBOARD AND MOUSE": ["KEYBOARD AND MOUSE", "键盘和鼠标", "KLAVYE VE FARE", "КЛАВИАТУРА И МЫШЬ", "لوحة المفاتيح والفأرة",
                           "TECLADO Y RATÓN", "BÀN PHÍM VÀ CHUỘT", "KEYBOARD DAN MOUSE", "キーボードとマウス"],
    "CONTROLLER": ["CONTROLLER", "手柄", "OYUN KUMANDASI", "ГЕЙМПАД", "وحدة التحكم", "MANDO", "TAY CẦM", "STIK GAME",
                   "コントローラー"],
    "FULL SCREEN": ["FULL SCREEN", "全屏", "TAM EKRAN", "ПОЛНЫЙ ЭКРАН", "ملء الشاشة", "PANTALLA COMPLETA",
                    "TOÀN MÀN HÌNH", "LAYAR PENUH", "全画面"],
    "CHOOSE LANGUAGE": ["CHOOSE LANGUAGE", "选择语言", "DİL SEÇİN", "ВЫБЕРИТЕ ЯЗЫК", "اختر اللغة", "ELIGE IDIOMA",
                        "CHỌN NGÔN NGỮ", "PILIH BAHASA", "言語を選択"],
    "SELECT MISSION": ["SELECT MISSION", "选择任务", "GÖREV SEÇ", "ВЫБОР МИССИИ", "اختر المهمة", "ELIGE MISIÓN",
                       "CHỌN NHIỆM VỤ", "PILIH MISI", "ミッション選択"],
    "SELECT WEAPON": ["SELECT WEAPON", "选择武器", "SİLAH SEÇ", "ВЫБОР ОРУЖИЯ", "اختر السلاح", "ELIGE ARMA",
                      "CHỌN VŨ KHÍ", "PILIH SENJATA", "武器選択"],
    "Music volume": ["Music volume", "音乐音量", "Müzik sesi", "Громкость музыки", "مستوى الموسيقى",
                     "Volumen de música", "Âm lượng nhạc", "Volume musik", "音楽の音量"],
    "Sound volume": ["Sound volume", "音效音量", "Efekt sesi", "Громкость звука", "مستوى الصوت",
                     "Volumen de sonido", "Âm lượng hiệu ứng", "Volume suara", "効果音の音量"],
    "Look speed": ["Look speed", "视角速度", "Bakış hızı", "Скорость обзора", "سرعة النظر",
                   "Velocidad de vista", "Tốc độ xoay", "Kecepatan pandang", "視点の速度"],
    "3D resolution": ["3D resolution", "3D 分辨率", "3D çözünürlük", "Разрешение 3D", "دقة ثلاثية الأبعاد",
                      "Resolución 3D", "Độ phân giải 3D", "Resolusi 3D", "3D解像度"],
    "Sniper Missions": ["Sniper Missions", "狙击任务", "Keskin Nişancı Görevleri", "Снайперские миссии", "مهمات القنص",
                        "Misiones de francotirador", "Nhiệm vụ bắn tỉa", "Misi Penembak Jitu", "スナイパーミッション"],
    "Drag the list to see every mission": [
        "Drag the list to see every mission", "拖动列表查看所有任务", "Tüm görevleri görmek için listeyi kaydırın",
        "Потяните список, чтобы увидеть все миссии", "اسحب القائمة لرؤية كل المهمات",
        "Arrastra la lista para ver todas las misiones", "Kéo danh sách để xem mọi nhiệm vụ",
        "Geser daftar untuk melihat semua misi", "リストをドラッグして全ミッションを表示"],
    "HOW TO PLAY": ["HOW TO PLAY", "玩法", "NASIL OYNANIR", "КАК ИГРАТЬ", "طريقة اللعب", "CÓMO JUGAR", "CÁCH CHƠI",
                    "CARA BERMAIN", "遊び方"],
    "FROM OUR STUDIO": ["FROM OUR STUDIO", "本工作室出品", "STÜDYOMUZDAN", "ОТ НАШЕЙ СТУДИИ", "من استوديونا",
                        "DE NUESTRO ESTUDIO", "TỪ STUDIO CHÚNG TÔI", "DARI STUDIO KAMI", "当スタジオの作品"],
    "PRICE": ["PRICE", "价格", "FİYAT", "ЦЕНА", "السعر", "PRECIO", "GIÁ", "HARGA", "価格"],
    "MAX": ["MAX", "满级", "MAKS", "МАКС", "الأقصى", "MÁX", "TỐI ĐA", "MAKS", "最大"],
    "SCOUT RIFLE": ["SCOUT RIFLE", "侦察步枪", "KEŞİF TÜFEĞİ", "ВИНТОВКА РАЗВЕДЧИКА", "بندقية الاستطلاع",
                    "RIFLE DE EXPLORADOR", "SÚNG TRINH SÁT", "SENAPAN PENGINTAI", "スカウトライフル"],
    "MARKSMAN RIFLE": ["MARKSMAN RIFLE", "精确射手步枪", "NİŞANCI TÜFEĞİ", "ВИНТОВКА СТРЕЛКА", "بندقية الرامي",
                       "RIFLE DE TIRADOR", "SÚNG THIỆN XẠ", "SENAPAN PENEMBAK", "マークスマンライフル"],
    "HEAVY SNIPER": ["HEAVY SNIPER", "重型狙击枪", "AĞIR NİŞANCI TÜFEĞİ", "ТЯЖЁЛАЯ СНАЙПЕРКА", "قناصة ثقيلة",
                     "FRANCOTIRADOR PESADO", "BẮN TỈA HẠNG NẶNG", "SNIPER BERAT", "ヘビースナイパー"],
    "WEAPONS": ["WEAPONS", "武器", "SİLAHLAR", "ОРУЖИЕ", "الأسلحة", "ARMAS", "VŨ KHÍ", "SENJATA", "武器"],
    "IN STOCK": ["IN STOCK", "库存", "STOKTA", "В ЗАПАСЕ", "في المخزون", "EN RESERVA", "TRONG KHO", "STOK", "所持数"],
    "Upgrade on the weapon screen": ["Upgrade on the weapon screen", "在武器界面升级", "Silah ekranında yükselt",
                                     "Улучшение на экране оружия", "الترقية في شاشة السلاح",
                                     "Mejora en la pantalla de armas", "Nâng cấp ở màn hình vũ khí",
                                     "Tingkatkan di layar senjata", "武器画面で強化"],
    "Owned from the start": ["Owned from the start", "初始拥有", "Baştan beri sende", "Есть с самого начала",
                             "متاح منذ البداية", "Disponible desde el inicio", "Có sẵn từ đầu", "Dimiliki sejak awal",
                             "最初から所持"],
    "Clip size, damage, stability and health upgrade on the weapon screen.\n\nLevels 1 to 3.": [
        "Clip size, damage, stability and health upgrade on the weapon screen.\n\nLevels 1 to 3.",
        "弹匣容量、伤害、稳定性和生命值可在武器界面升级。\n\n等级 1 至 3。",
        "Şarjör, hasar, denge ve can silah ekranında yükseltilir.\n\nSeviye 1 ile 3 arası.",
        "Обойму, урон, устойчивость и здоровье можно улучшить на экране оружия.\n\nУровни от 1 до 3.",
        "يمكن ترقية حجم المخزن والضرر والثبات والصحة في شاشة السلاح.\n\nالمستويات من 1 إلى 3.",
        "Cargador, daño, estabilidad y salud se mejoran en la pantalla de armas.\n\nNiveles del 1 al 3.",
        "Băng đạn, sát thương, độ ổn định và máu được nâng cấp ở màn hình vũ khí.\n\nCấp 1 đến 3.",
        "Magasin, kerusakan, stabilitas, dan darah ditingkatkan di layar senjata.\n\nLevel 1 sampai 3.",
        "装弾数・ダメージ・安定性・体力は武器画面で強化できます。\n\nレベル1〜3。"],
    "Enjoying the missions?\nRate us before you go!": [
        "Enjoying the missions?\nRate us before you go!", "喜欢这些任务吗？\n离开前给我们评分吧！",
        "Görevleri sevdin mi?\nÇıkmadan önce bizi değerlendir!", "Нравятся миссии?\nОцените нас перед уходом!",
        "هل تستمتع بالمهمات؟\nقيمنا قبل أن تغادر!", "¿Te gustan las misiones?\n¡Califícanos antes de irte!",
        "Bạn thích các nhiệm vụ chứ?\nHãy đánh giá trước khi rời đi!", "Suka misinya?\nBeri kami nilai sebelum pergi!",
        "ミッションは楽しめましたか？\n終了前に評価してください！"],
    "Tip: a head shot saves bullets": [
        "Tip: a head shot saves bullets", "提示：爆头能节省子弹", "İpucu: kafadan vuruş mermi kazandırır",
        "Совет: выстрел в голову экономит патроны", "نصيحة: طلقة الرأس توفر الرصاص",
        "Consejo: un tiro a la cabeza ahorra balas", "Mẹo: bắn vào đầu tiết kiệm đạn",
        "Tips: tembakan kepala menghemat peluru", "ヒント：ヘッドショットで弾を節約"],
    "Win missions to earn more coins.": [
        "Win missions to earn more coins.", "赢得任务以获得更多金币。", "Daha fazla jeton için görev kazan.",
        "Выигрывайте миссии, чтобы заработать монеты.", "اربح المهمات لتكسب المزيد من العملات.",
        "Gana misiones para conseguir más monedas.", "Thắng nhiệm vụ để kiếm thêm xu.",
        "Menangkan misi untuk mendapat lebih banyak koin.", "ミッションに勝ってコインを稼ごう。"],
}
# Captions with a number in them, one pattern per language as above.
NUMBERED_TEXTS = {
    "CAMPAIGN %d": ["CAMPAIGN %d", "战役 %d", "SEFER %d", "КАМПАНИЯ %d", "الحملة %d", "CAMPAÑA %d", "CHIẾN DỊCH %d",
                    "KAMPANYE %d", "キャンペーン %d"],
    "CAMPAIGN %d  LOCKED": ["CAMPAIGN %d  LOCKED", "战役 %d 已锁定", "SEFER %d KİLİTLİ", "КАМПАНИЯ %d ЗАКРЫТА",
                            "الحملة %d مقفلة", "CAMPAÑA %d BLOQUEADA", "CHIẾN DỊCH %d ĐÃ KHÓA", "KAMPANYE %d TERKUNCI",
                            "キャンペーン %d ロック中"],
    "OPERATOR %d": ["OPERATOR %d", "狙击手 %d", "OPERATÖR %d", "ОПЕРАТОР %d", "القناص %d", "OPERADOR %d",
                    "XẠ THỦ %d", "OPERATOR %d", "オペレーター %d"],
    "WEAPON %d OF 3": ["WEAPON %d OF 3", "武器 %d / 3", "SİLAH %d / 3", "ОРУЖИЕ %d ИЗ 3", "السلاح %d من 3",
                       "ARMA %d DE 3", "VŨ KHÍ %d / 3", "SENJATA %d DARI 3", "武器 %d / 3"],
    "WIN MISSION %d TO OPEN": ["WIN MISSION %d TO OPEN", "赢得任务 %d 后开启", "AÇMAK İÇİN GÖREV %d'U KAZAN",
                               "ПРОЙДИТЕ МИССИЮ %d", "اربح المهمة %d لفتحها", "GANA LA MISIÓN %d PARA ABRIR",
                               "THẮNG NHIỆM VỤ %d ĐỂ MỞ", "MENANGKAN MISI %d UNTUK MEMBUKA", "ミッション%dクリアで解放"],
    "%d coins": ["%d coins", "%d 金币", "%d jeton", "%d монет", "%d قطعة نقدية", "%d monedas", "%d xu", "%d koin",
                 "%d コイン"],
}
for pattern, texts in NUMBERED_TEXTS.items():
    for n in (1, 2, 3, 30, 500, 1200):
        OWN_TEXTS[pattern % n] = [t % n for t in texts]
# Captions that read the same in every language: the game's name, the language names (each in its
# own language), pack sizes, arrows, and texts a component writes (the loading effect's).
FIXED_TEXTS = {"MARKSMAN", "x1", "x3", "x5", "CRACKING SYSTEM....", *(g for g, _ in PROMO_GAMES)}

# The desktop's and a game controller's bindings, as the controls panel lists them (the action, its
# keys, its controller buttons; key caps, mouse and controller buttons read the same in every
# language). The mission's desktop_controls and MouseLook do them.
CONTROLS = [("LOOK AROUND", "LMB drag (left half)  ·  RMB drag", "RS"),
            ("ZOOM", "Wheel  ·  RMB click", "LT  ·  LB / RB"),
            ("SHOOT", "Space  ·  LMB (right half)", "RT"),
            ("RELOAD", "R", "X"),
            ("WEAPONS", "1  ·  2", "Y"),
            ("DUCK", "C  ·  Ctrl", "A"),
            ("ITEMS", "G  ·  H  ·  T", "D-pad ↑  ←  →"),
            ("PAUSE", "Esc", "Start  ·  B"),
            ("FULL SCREEN", "F11", "—")]
FIXED_TEXTS |= {keys for _, keys, _ in CONTROLS} | {pad for _, _, pad in CONTROLS}

def has_letters(t):
    return any(c.isalpha() for c in t)

def translated(t):
    """The translation components of a label with caption t; a caption with letters that has
    neither a key, nor own texts, nor a place among the fixed texts stops the generator."""
    if t in OWN_TEXTS:
        return [{"type": "Language_Changer", "fields": {"extra_text": [t] + OWN_TEXTS[t]}}]
    english = CAPTION_KEYS.get(t, t)
    key = WORD_KEYS.get(english, WORD_KEYS.get(english.upper()))
    if key is not None:
        return [{"type": "Language_Changer", "fields": {"word_text_is": key}}]
    if t == "":
        return []  # written by a component at run time
    if t in FIXED_TEXTS or t in LANGS or not has_letters(t):
        return [{"type": "fixed_text"}]
    raise SystemExit("main_menu.py: the caption %r has no translation; give it a key, own texts or mark it fixed" % t)

def label(name, x, y, w, h, t, size=28, color=TXT, align=4, extra=None, active=None):
    return obj(name, [rt(x, y, w, h), text(t, size, color, align)] + translated(t) + (extra or []), active=active)

def call(target, method, arg=None):
    f = {"target": target, "method": method}
    if arg is not None: f["argument"] = arg
    return f

def button(name, x, y, w, h, caption, target, method, arg=None, color=BTN, size=28, tcolor=DARK_TXT,
           children=None, active=None, extra=None, then=None):
    """then: further calls of the click, (target, method[, argument]) each, made after the first."""
    kids = [label("Label", 0, 0, w, h, caption, size, tcolor)] + (children or [])
    press = call(target, method, arg)
    if then:
        press["on_click"] = [call(*c) for c in then]
    return obj(name, [rt(x, y, w, h), image(color), {"type": "Button", "fields": press}] +
               (extra or []), kids, active=active)

def pop_up(kind="popup_scaling", next_obj=(), speed=4.0, start=0.6):
    """The window grows from `start` to full size when shown; next_obj appear when it has grown."""
    return {"type": kind, "fields": {"speed": speed, "initial_scale_factor": start, "final_scale_factor": 1.0,
                                      "next_obj": list(next_obj)}}

def value_text(name, x, y, w, h, kind, size=30, color=GOLD, align=5):
    return obj(name, [rt(x, y, w, h), text("0", size, color, align), {"type": "show_values", "fields": {"type": kind}},
                      {"type": "fixed_text"}])

def coin(x, y, size=30, name="Coin"):
    """The coin picture, in its own colours: beside every price and every coin count."""
    return obj(name, [rt(x, y, size, size), image([1, 1, 1, 1], False, sprite="sprite:hud/coin")])

def priced(price_label, size):
    """A price label with the coin beside its right end (a child: it hides with the price)."""
    w, h = price_label["components"][0]["fields"]["size_delta"]
    price_label.setdefault("children", []).append(coin(w / 2 + size * 0.6, 0, size))
    return price_label

def level_marks(width, height, levels=3, colour=CARD):
    """Thin gaps over a level bar that cut it into one segment per level: it reads as pips."""
    step = width / levels
    return [box("Gap%d" % i, -width / 2 + i * step, 0, 4, height, colour) for i in range(1, levels)]

def weapon_picture(n, x, y, w, colour=TXT, name="Weapon"):
    """The weapon's side view (drawn three times as wide as tall), the same in the store and on its card."""
    return obj(name, [rt(x, y, w, w / 3), image(colour, False, sprite="sprite:hud/weapon_%d" % n)])

def coins_box(x, y):
    return box("Coins", x, y, 230, 56, [0.06, 0.07, 0.06, 0.9], children=[
        coin(-88, 0, 36),
        label("Caption", -30, 0, 80, 50, "COINS", 18, MUTED),
        value_text("Value", 50, 0, 120, 50, 0, 30)])

def title(t, y=330):
    return label("Title", 0, y, 1000, 80, t, 54, GOLD)

# ---------------------------------------------------------------- main panel
MM = "#/MainMenu"

def main_panel():
    col = [("PlayButton", "PLAY", "play_btn_presssed", 0, 130, 380, 100, 46)]
    kids = [
        label("Title", 0, 290, 1000, 110, "MARKSMAN", 92, GOLD),
        label("Subtitle", 0, 215, 1000, 40, "Sniper Missions", 30, MUTED),
        coins_box(500, 350),
        box("Decor", 0, 0, 1, 1, [0, 0, 0, 0], children=[
            obj("ScopeRingLeft", [rt(-470, 70, 150, 150), image(RING, False, sprite="sprite:hud/zoom_ring")]),
            obj("ScopeRingRight", [rt(470, 70, 150, 150), image(RING, False, sprite="sprite:hud/zoom_ring")]),
            box("CrossLeftH", -470, 70, 150, 3, GOLD), box("CrossLeftV", -470, 70, 3, 150, GOLD),
            box("CrossRightH", 470, 70, 150, 3, GOLD), box("CrossRightV", 470, 70, 3, 150, GOLD)]),
        button("PlayButton", 0, 110, 380, 100, "PLAY", MM, "play_btn_presssed", size=46),
        button("SettingsButton", -210, -10, 300, 76, "SETTINGS", MM, "setting_btn_pressed", color=BTN2, tcolor=TXT,
               then=[(SETTINGS + "/MusicRow/Icon", "sprite_swap"), (SETTINGS + "/SoundRow/Icon", "sprite_swap2")]),
        button("StoreButton", 210, -10, 300, 76, "STORE", MM, "store_open", color=BTN2, tcolor=TXT),
        button("LanguageButton", -210, -105, 300, 76, "LANGUAGE", MM, "language_change", color=BTN2, tcolor=TXT,
               extra=[{"type": "lang_button_on_off"}]),
        button("RateButton", 210, -105, 300, 76, "RATE US", MM, "rate_us_btn_pressed", color=BTN2, tcolor=TXT),
        button("ShareButton", -420, -300, 180, 60, "SHARE", MM, "share_game", color=BTN2, tcolor=TXT, size=24),
        # Outside links go with the advertising: hidden before the ads release, with ads removed,
        # and in the excluded country.
        button("MoreGamesButton", -210, -300, 200, 60, "MORE GAMES", MM, "open_more_games", color=BTN2, tcolor=TXT,
               size=24, extra=[{"type": "can_enable"}]),
        button("PrivacyButton", 0, -300, 180, 60, "PRIVACY", MM, "privacy", color=BTN2, tcolor=TXT, size=24,
               extra=[{"type": "can_enable"}]),
        button("HelpButton", 210, -300, 180, 60, "HOW TO PLAY", MAIN + "/Help", "SwitchNext", color=BTN2, tcolor=TXT,
               size=22),
        button("ExitButton", 420, -300, 180, 60, "EXIT", MM, "exit", color=RED, tcolor=TXT, size=24),
        # The own promotion: a tile that changes game every 2 seconds, a corner that shows the next
        # game each time the panel opens, and the rotating own banner (shown when a network banner fails).
        {"prefab": "prefab:ads/promo_tile", "name": "PromoTile", "overrides": {"": {"RectTransform": {
            "anchored_position": [-500, -135]}}}},
        more_games_corner(),
        {"prefab": "prefab:ads/custom_banner_timer", "name": "CustomBannerTimer", "overrides": {"": {
            "RectTransform": {"anchored_position": [0, 165]}}}},
        help_panels(),
    ]
    return panel("MainPanel", kids, active=True, color=[0, 0, 0, 0])

MAIN = "#/Canvas/MainPanel"
SETTINGS = "#/Canvas/SettingsPanel"

def more_games_corner():
    C = MAIN + "/MoreGames"
    panels = []
    for i, ((game, pkg), colour) in enumerate(zip(PROMO_GAMES, PROMO_COLOURS)):
        panels.append(obj("Game%d" % i, [stretch()], [
            box("Art", 0, 18, 156, 84, colour),
            label("Name", 0, 18, 170, 40, game, 17, TXT),
            button("DownloadButton", 0, -62, 160, 48, "DOWNLOAD", C, "open_link", pkg, size=20)], active=False))
    return obj("MoreGames", [rt(500, -135, 180, 200), image(CARD, False),
                             {"type": "more_games", "fields": {"games_panels": [C + "/Game%d" % i for i in range(3)]}},
                             {"type": "open_adv_games"}],
               [label("Caption", 0, 80, 180, 30, "FROM OUR STUDIO", 15, MUTED)] + panels)

HELP = [("LOOK AROUND", "Drag on the screen to turn your view."),
        ("AIM", "Slide the zoom ring to look through the scope."),
        ("SHOOT", "Hold the crosshair on a soldier and press fire.")]

def help_panels():
    """The first-steps help of the main menu: one window after the other (NEXT), or none (CLOSE)."""
    H = MAIN + "/Help"
    panels = []
    for i, (head, hint) in enumerate(HELP):
        panels.append(panel("Step%d" % (i + 1), [box("Window", 0, 0, 720, 320, CARD, children=[
            label("Title", 0, 105, 680, 60, head, 40, GOLD, extra=[pop_up()]),
            label("Hint", 0, 20, 680, 80, hint, 28, TXT, extra=[{"type": "TypeWritterEffect"}]),
            button("NextButton", -150, -100, 240, 70, "NEXT", H, "SwitchNext"),
            button("CloseButton", 150, -100, 240, 70, "CLOSE", H, "CloseAll", color=RED, tcolor=TXT)])],
            color=[0, 0, 0, 0.7]))
    return obj("Help", [stretch(), {"type": "MainMenuForcedTutorial", "fields": {
        "panels": [H + "/Step%d" % (i + 1) for i in range(len(HELP))]}}], panels)

# ---------------------------------------------------------------- settings
def toggle_row(name, y, caption, on_method, off_method, is_music):
    # The icon: a full disc while the volume is up, a ring when it is off.
    icon = SETTINGS + "/" + name + "/Icon"
    swap = [(icon, "sprite_swap" if is_music else "sprite_swap2")]
    return box(name, 0, y, 760, 70, CARD, children=[
        label("Caption", -250, 0, 220, 60, caption, 32, TXT, 3),
        obj("Icon", [rt(-110, 0, 44, 44), image(HILITE, False, sprite="sprite:hud/zoom_disc"),
                     {"type": "sprite_switch", "fields": {"is_music": is_music, "image_1": "sprite:hud/zoom_disc",
                                                          "image_2": "sprite:hud/zoom_ring"}}]),
        button("OnButton", 60, 0, 150, 60, "ON", MM, on_method, color=BTN2, tcolor=TXT, then=swap, children=[
            box("Selected", 0, -34, 150, 8, HILITE)]),
        button("OffButton", 240, 0, 150, 60, "OFF", MM, off_method, color=BTN2, tcolor=TXT, then=swap, children=[
            box("Selected", 0, -34, 150, 8, HILITE, active=False)]),
    ])

def slider_row(name, y, caption, component, initial, lowest=0.0, highest=1.0, panel="SettingsPanel", width=760,
               caption_at=(-250, 220, 32)):
    path = "#/Canvas/" + panel + "/" + name + "/Slider"
    cx, cw, cs = caption_at
    return box(name, 0, y, width, 70, CARD, children=[
        label("Caption", cx, 0, cw, 60, caption, cs, TXT, 3),
        obj("Slider", [rt(150, 0, 400, 40), image(GREY),
                       {"type": "Slider", "fields": {"value": initial, **({"min_value": lowest} if lowest else {}),
                                                     **({"max_value": highest} if highest != 1.0 else {}),
                                                     "target": path, "method": "on_slider_change",
                                                     "fill_rect": path + "/Fill", "handle_rect": path + "/Handle"}},
                       {"type": component, "fields": {"sen_slider": path}}],
            children=[obj("Fill", [stretch(), image(BTN, False)]),
                      obj("Handle", [rt(0, 0, 24, 56), image(TXT, False)])]),
    ])

def settings_panel():
    kids = [
        title("SETTINGS"),
        toggle_row("MusicRow", 240, "Music", "music_clicked_on", "music_clicked_off", True),
        toggle_row("SoundRow", 162, "Sound", "sound_clicked_on", "sound_clicked_off", False),
        slider_row("MusicVolume", 84, "Music volume", "music_senstivity_value", 1.0),
        slider_row("SoundVolume", 6, "Sound volume", "sound_senstivity_value", 1.0),
        slider_row("Sensitivity", -72, "Look speed", "sensitivity_value", 0.5),
        # The look speed through the scope, apart from the one without it.
        slider_row("ScopeSensitivity", -150, "Scope look speed", "scope_sensitivity_value", 0.5),
        # The 3D scene's resolution (the interface stays sharp): lower it on a slow phone.
        slider_row("RenderScale", -228, "3D resolution", "render_scale_value", 1.0, lowest=0.5),
        button("StoreButton", -435, -315, 270, 70, "STORE", MM, "store_open", color=BTN2, tcolor=TXT),
        button("ControlsButton", -145, -315, 270, 70, "CONTROLS", MM, "controls_pressed", color=BTN2, tcolor=TXT),
        button("AccessibilityButton", 145, -315, 270, 70, "ACCESSIBILITY", MM, "accessibility_pressed", color=BTN2,
               tcolor=TXT, size=24),
        button("BackButton", 435, -315, 270, 70, "BACK", MM, "back_of_setting_pressed", color=RED, tcolor=TXT),
    ]
    return panel("SettingsPanel", kids)

def choice_row(name, y, caption, option, first, second):
    """Two buttons for one accessibility choice: the first stores 1, the second 0."""
    row = "#/Canvas/AccessibilityPanel/" + name
    return box(name, 0, y, 900, 70, CARD, extra=[{"type": "accessibility_choice", "fields": {"option": option}}],
               children=[
        label("Caption", -300, 0, 280, 60, caption, 28, TXT, 3),
        button("FirstButton", 55, 0, 240, 56, first, row, "choose_first", color=BTN2, tcolor=TXT, size=22, children=[
            box("Selected", 0, -31, 240, 6, HILITE)]),
        button("SecondButton", 310, 0, 240, 56, second, row, "choose_second", color=BTN2, tcolor=TXT, size=22,
               children=[box("Selected", 0, -31, 240, 6, HILITE, active=False)]),
    ])

def accessibility_panel():
    """The settings page's accessibility choices; every mission takes them when it starts."""
    hud_scale = slider_row("HudScale", -140, "HUD scale", "hud_scale_value", 1.0, lowest=0.75, highest=1.25,
                           panel="AccessibilityPanel", width=900, caption_at=(-300, 280, 28))
    kids = [title("ACCESSIBILITY"),
            choice_row("Subtitles", 220, "Subtitles", "subtitles", "ON", "OFF"),
            choice_row("LeftHanded", 130, "Left-handed HUD", "left_handed_hud", "ON", "OFF"),
            choice_row("Colours", 40, "Crosshair colours", "colour_blind_safe", "COLOUR-BLIND SAFE", "NORMAL"),
            choice_row("FireButton", -50, "Assault fire", "fire_toggle", "TOGGLE", "HOLD"),
            hud_scale,
            button("BackButton", 0, -315, 280, 70, "BACK", MM, "back_of_accessibility_pressed", color=RED,
                   tcolor=TXT)]
    return panel("AccessibilityPanel", kids)

def controls_panel():
    """The settings page's list of the desktop's keys and mouse buttons and a controller's buttons
    (Escape, B or BACK leaves it)."""
    kids = [title("CONTROLS"),
            label("KeysHeading", 20, 262, 440, 36, "KEYBOARD AND MOUSE", 22, MUTED, 3),
            label("PadHeading", 400, 262, 260, 36, "CONTROLLER", 22, MUTED, 3)]
    for i, (action, keys, pad) in enumerate(CONTROLS):
        kids.append(box("Row%d" % (i + 1), 0, 215 - i * 56, 1120, 50, CARD, children=[
            label("Action", -370, 0, 330, 46, action, 26, GOLD, 3),
            label("Keys", 20, 0, 440, 46, keys, 26, TXT, 3),
            label("Pad", 400, 0, 260, 46, pad, 26, TXT, 3)]))
    kids.append(button("BackButton", 0, -315, 280, 70, "BACK", MM, "back_of_controls_pressed", color=RED, tcolor=TXT))
    return panel("ControlsPanel", kids)

# ---------------------------------------------------------------- languages
# Arabic in presentation forms, in visual order: text widgets draw left to right.
LANGS = ["English", "中文", "Türkçe", "Русский", "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D", "Español", "Tiếng Việt", "Bahasa Indonesia", "日本語"]

def languages_panel():
    kids = [title("CHOOSE LANGUAGE")]
    for i, name in enumerate(LANGS):
        r, c = divmod(i, 3)
        kids.append(button("Language%d" % (i + 1), (c - 1) * 330, 170 - r * 120, 300, 90, name, MM,
                           "language_selection_panel", i + 1, color=BTN2, tcolor=TXT, size=32))
    return panel("LanguagesPanel", kids)

# ---------------------------------------------------------------- exit prompts
def rate_us_panel():
    P = "#/Canvas/RateUsPanel"
    kids = [box("Window", 0, 0, 700, 380, CARD, children=[
        label("Question", 0, 100, 640, 120, "Enjoying the missions?\nRate us before you go!", 36, TXT,
              extra=[pop_up("popup_scaling_disable", [P + "/Window/Stars"], start=0.5)]),
        button("RateButton", -170, -90, 280, 80, "RATE US", P, "rate_us_ingame_pressed"),
        button("QuitButton", 170, -90, 280, 80, "QUIT", P, "close_main_menu_pressed", color=RED, tcolor=TXT),
        # The stars join the question half-way through its pop-up.
        obj("Stars", [rt(0, 170, 200, 50)], [obj("Star%d" % i, [rt((i - 2) * 60, 0, 48, 48),
                image(GOLD, False, sprite="sprite:hud/star")]) for i in range(1, 4)], active=False)])]
    return panel("RateUsPanel", kids, color=[0, 0, 0, 0.75], extra=[{"type": "rate_us_panel"}])

def want_to_rate():
    kids = [box("Window", 0, 0, 700, 340, CARD, children=[
        label("Question", 0, 80, 640, 100, "Would you like to rate the game?", 36, TXT, extra=[pop_up()]),
        button("YesButton", -170, -80, 280, 80, "YES", MM, "yes_or_no", 1),
        button("NoButton", 170, -80, 280, 80, "NO", MM, "yes_or_no", 0, color=RED, tcolor=TXT)])]
    return panel("WantToRate", kids, color=[0, 0, 0, 0.75])

# ---------------------------------------------------------------- mission selection
SLOT_W, SLOT_H, COL_STEP, ROW_STEP = 150, 130, 170, 150
PER_CAMPAIGN, CAMPAIGNS = 30, 2
MISSIONS = PER_CAMPAIGN * CAMPAIGNS
L = "#/Canvas/LevelSelection"

def list_name(campaign):
    """The scrolling list of a campaign: MissionList (missions 1-30), MissionList2 (31-60)."""
    return "MissionList" if campaign == 0 else "MissionList%d" % (campaign + 1)

def mission_slot(n):
    c, r = divmod((n - 1) % PER_CAMPAIGN, 3)
    x = 100 + c * COL_STEP
    y = 150 - r * ROW_STEP
    return obj("Mission%d" % n, [rt(x, y, SLOT_W, SLOT_H, anchor=(0, 0.5))], [
        # The frame around the newest unlocked mission, behind its button.
        box("Newest", 0, 0, SLOT_W + 14, SLOT_H + 14, HILITE, active=False),
        button("Open", 0, 0, SLOT_W, SLOT_H, str(n), MM, "level_btn_pressed", n, size=48, active=False),
        box("Locked", 0, 0, SLOT_W, SLOT_H, GREY, children=[
            label("Number", 0, 14, SLOT_W, 60, str(n), 44, MUTED),
            label("Lock", 0, -38, SLOT_W, 30, "LOCKED", 20, MUTED)]),
    ])

def campaign_page(campaign):
    """One campaign's missions in a list dragged sideways; shown while its campaign is chosen."""
    first = campaign * PER_CAMPAIGN + 1
    numbers = range(first, first + PER_CAMPAIGN)
    at = L + "/" + list_name(campaign)
    width = 100 + (PER_CAMPAIGN // 3 - 1) * COL_STEP + 100
    content = obj("Content", [{"type": "RectTransform", "fields": {
        "anchor_min": [0, 0.5], "anchor_max": [0, 0.5], "pivot": [0, 0.5],
        "anchored_position": [0, 0], "size_delta": [width, 460]}}],
        [obj("StartEnd", [rt(5, 0, 10, 10, anchor=(0, 0.5))]),
         obj("EndEnd", [rt(width - 5, 0, 10, 10, anchor=(0, 0.5))])] +
        [mission_slot(n) for n in numbers])
    opens = [at + "/Content/Mission%d/Open" % n for n in numbers]
    locks = [at + "/Content/Mission%d/Locked" % n for n in numbers]
    marks = [at + "/Content/Mission%d/Newest" % n for n in numbers]
    tab_x = -180 + 360 * campaign
    return obj(list_name(campaign), [
        rt(0, -40, 1280, 470), image([0.11, 0.14, 0.12, 1]),
        # The list's buttons by mission number; the page's own buttons by their place on it, 1 to 30.
        {"type": "levelSelection_Scroll", "fields": {
            "Scroll_Type": 0, "panel": at + "/Content", "center": at + "/Center",
            "unlocked": [None] * first + opens, "bttn": [at + "/Content/StartEnd", at + "/Content/EndEnd"]}},
        {"type": "level_selection_locking", "fields": {
            "unlocked_levels": [None] + opens, "locked_levels": [None] + locks, "newest_marks": [None] + marks}}],
        [obj("Center", [rt(0, 0, 60, 460), image([0, 0, 0, 0], False)]), content,
         # Underlines the campaign button of the page on show.
         box("Tab", tab_x, 245, 320, 6, HILITE)],
        active=campaign == 0)

def campaign_button(campaign):
    n = campaign + 1
    x = -180 + 360 * campaign
    locked = [label("Label", 0, 0, 320, 64, "CAMPAIGN %d  LOCKED" % n, 24, MUTED)]
    if campaign > 0:  # the first campaign is always open; the others say what opens them
        locked = [label("Label", 0, 10, 320, 36, "CAMPAIGN %d  LOCKED" % n, 22, MUTED),
                  label("Hint", 0, -17, 320, 26, "WIN MISSION %d TO OPEN" % (campaign * PER_CAMPAIGN), 16, MUTED)]
    return [
        button("Campaign%d" % n, x, 0, 320, 64, "CAMPAIGN %d" % n, MM, "campaign_btn_pressed", campaign,
               active=campaign == 0),
        box("Campaign%dLocked" % n, x, 0, 320, 64, GREY, active=campaign != 0, children=locked),
    ]

def level_selection_panel():
    campaigns = obj("Campaigns", [rt(0, 245, 700, 70),
        {"type": "mission_sel_locking", "fields": {
            "mission_unlocked": [L + "/Campaigns/Campaign%d" % (c + 1) for c in range(CAMPAIGNS)],
            "mission_locked": [L + "/Campaigns/Campaign%dLocked" % (c + 1) for c in range(CAMPAIGNS)]}}],
        [b for c in range(CAMPAIGNS) for b in campaign_button(c)])
    return panel("LevelSelection", [title("SELECT MISSION", 335), campaigns] +
        [campaign_page(c) for c in range(CAMPAIGNS)] + [
        label("Hint", 300, -335, 600, 40, "Drag the list to see every mission", 22, MUTED),
        button("BackButton", -480, -335, 220, 64, "BACK", MM, "back_of_level_selection_pressed", color=RED, tcolor=TXT)],
        color=[0.09, 0.11, 0.10, 1])

WEAPONS = [
    # name, price, upgrade prices of levels 2 and 3 per stat, body colour
    ("SCOUT RIFLE", 0, {"clipsize": [100, 200], "damage": [120, 240], "stability": [80, 160], "health": [100, 200]},
     [0.45, 0.40, 0.30, 1]),
    ("MARKSMAN RIFLE", 500, {"clipsize": [200, 400], "damage": [250, 500], "stability": [150, 300], "health": [200, 400]},
     [0.30, 0.36, 0.30, 1]),
    ("HEAVY SNIPER", 1200, {"clipsize": [350, 700], "damage": [400, 800], "stability": [300, 600], "health": [350, 700]},
     [0.22, 0.24, 0.28, 1]),
]
STATS = [("clipsize", "Clip size"), ("damage", "Damage"), ("stability", "Stability"), ("health", "Health")]
CS = "#/Canvas/CharacterSelection"

def upgrade_row(card, n, i, stat, caption, prices):
    R = "%s/Cards/%s/Owned/Upgrade/%s" % (CS, card, stat.capitalize())
    return obj(stat.capitalize(), [rt(0, 150 - i * 78, 540, 66), image(CARD, False),
        {"type": "inventory", "fields": {
            "inventory_name": stat, "weapon_number": n, "initial_value": 1, "final_value": 3,
            "upgrade_prices": [0, 0] + prices, "upgrade_price_text": R + "/Price",
            "upgrade_btn": R + "/UpgradeButton", "Upgraded_text": R + "/Maxed",
            "not_enough_coinobj": "#/Canvas/NecPanel", "bar_image": R + "/Bar/Fill"}}], [
        label("Caption", -185, 0, 160, 50, caption, 24, TXT, 3),
        box("Bar", -30, 0, 150, 18, GREY, children=[
            obj("Fill", [stretch(), image(GOLD, False, fill_method=1, fill_amount=0.2)])] + level_marks(150, 18)),
        priced(label("Price", 68, 0, 70, 50, "", 24, GOLD, 5), 26),
        button("UpgradeButton", 205, 0, 110, 48, "UPGRADE", R, "upgrade_pressed", size=18),
        label("Maxed", 205, 0, 110, 48, "MAX", 26, GOLD),
    ])

def weapon_card(n):
    name, price, prices, body = WEAPONS[n - 1]
    card = "Card%d" % n
    C = "%s/Cards/%s" % (CS, card)
    picture = box("Picture", -250, 60, 380, 330, [0.10, 0.12, 0.11, 1], children=[
        operator_figure(n),
        label("Operator", 0, 130, 360, 40, "OPERATOR %d" % n, 26, MUTED),
        weapon_picture(n, 0, -40, 360, [0.92, 0.90, 0.84, 1]),
        label("Number", 0, -120, 360, 40, "WEAPON %d OF %d" % (n, len(WEAPONS)), 22, MUTED)])
    locked = obj("Locked", [rt(230, 40, 540, 300)], [
        label("Caption", 0, 90, 500, 50, "PRICE", 28, MUTED),
        priced(label("PriceText", -20, 20, 240, 70, str(price), 56, GOLD, 5,
              extra=[{"type": "purchase_meta", "fields": {"price": price, "text_label": C + "/Locked/PriceText"}}]), 52),
        button("BuyButton", 0, -80, 300, 80, "BUY", C + "/Locked/PriceText", "press", "buy_weapon", size=34),
    ])
    owned = obj("Owned", [rt(230, 40, 540, 320)], [
        obj("Upgrade", [rt(0, 0, 540, 320)],
            [upgrade_row(card, n, i, stat, caption, prices[stat]) for i, (stat, caption) in enumerate(STATS)]),
        button("UpgradeScreenButton", 0, -150, 300, 56, "WEAPON UPGRADE", CS, "upgrade_weapon", color=BTN2,
               tcolor=TXT, size=22),
        button("PlayButton", 0, -265, 300, 80, "PLAY", CS, "next_pressed", n, size=36),
        obj("EquipButtons", [rt(-480, -265, 300, 80)], [
            button("Equip", 0, 0, 300, 80, "EQUIP", C, "btn_equip", color=BTN2, tcolor=TXT),
            box("Equipped", 0, 0, 300, 80, GREEN, children=[label("Label", 0, 0, 300, 80, "EQUIPPED", 28, TXT)])]),
    ])
    buttons = []
    return obj(card, [rt(0, -20, 1040, 600), image(PANEL, False),
        {"type": "guns", "fields": {"this_weapon_no": n, "locked_obj": C + "/Locked", "unlocked_obj": C + "/Owned"}},
        {"type": "equip_weapon_buttons", "fields": {
            "equip_btn_obj": C + "/Owned/EquipButtons/Equip", "equiped_btn_obj": C + "/Owned/EquipButtons/Equipped"}}],
        [label("Name", 0, 260, 800, 60, name, 40, GOLD), picture, locked, owned] + buttons +
        [button("NextButton", 590, 0, 90, 200, ">", CS, "next_weapon_btn_click", n + 1, color=BTN2, tcolor=TXT, size=60,
                then=[(CS + "/Cards", "make_charater_on", n % len(WEAPONS) + 1)]),
         button("PrevButton", -590, 0, 90, 200, "<", CS, "prev_weapon_btn_click", color=BTN2, tcolor=TXT, size=60,
                then=[(CS + "/Cards", "make_charater_on", (n - 2) % len(WEAPONS) + 1)])],
        active=(n == 1))

def operator_figure(n):
    """The card's operator standing behind his rifle; the cards' scene dressing switches them with the card."""
    kit = [[0.30, 0.34, 0.26, 1], [0.36, 0.32, 0.24, 1], [0.24, 0.26, 0.30, 1]][n - 1]
    return obj("Figure", [rt(0, 0, 380, 330)], [
        box("Head", 60, 78, 44, 48, [0.62, 0.50, 0.40, 1]), box("Helmet", 60, 104, 56, 18, kit),
        box("Torso", 60, 10, 90, 100, kit), box("Legs", 60, -80, 70, 80, [0.2, 0.2, 0.18, 1])])

def character_selection_panel():
    figures = [None] + ["%s/Cards/Card%d/Picture/Figure" % (CS, n) for n in range(1, len(WEAPONS) + 1)]
    cards = obj("Cards", [stretch(), {"type": "characer_selection_env", "fields": {"characters": figures}}],
                [weapon_card(n) for n in range(1, len(WEAPONS) + 1)])
    return panel("CharacterSelection", [
        title("SELECT WEAPON", 350), coins_box(500, 350), cards,
        button("BackButton", -480, -355, 220, 60, "BACK", CS, "back_pressed", color=RED, tcolor=TXT),
        button("StoreButton", 480, -355, 220, 60, "STORE", MM, "store_open", color=BTN2, tcolor=TXT),
        upgrade_screen(),  # over the whole panel, its own back button over the panel's
    ], color=[0.09, 0.11, 0.10, 1], extra=[{"type": "weapon_selection", "fields": {
        "guns": [None] + ["%s/Cards/Card%d" % (CS, n) for n in range(1, len(WEAPONS) + 1)],
        "total_weapons": len(WEAPONS), "loading_panel": "#/Canvas/LoadingPanel",
        "not_enough_coinobj": "#/Canvas/NecPanel", "level_sel_panel": "#/Canvas/LevelSelection",
        "store_panel": "#/Canvas/StorePanel", "weapon_button": CS + "/Cards", "upgrade_panel": CS + "/Upgrade"}}])

def upgrade_screen():
    """Every weapon's upgrades on one page: the clip size as level marks with its price and button,
    the other stats as read-only bars; a weapon not owned yet shows its price instead."""
    U = CS + "/Upgrade"
    rows = []
    for n, (name, price, prices, body) in enumerate(WEAPONS, start=1):
        R = "%s/Page/Weapon%d" % (U, n)
        C = R + "/Owned/Clip"
        clip_prices = [0, 0] + prices["clipsize"]
        clip = obj("Clip", [rt(-120, 0, 420, 60),
            {"type": "clip_size_controller", "fields": {
                "weapon_number": n, "initial_value": 1, "final_value": 3, "upgrade_price_text": C + "/Price",
                "upgrade_btn": C + "/UpgradeButton", "blips": [None] + [C + "/Mark%d" % i for i in range(1, 4)],
                "upgrade_prices": clip_prices}},
            {"type": "inventory", "fields": {
                "inventory_name": "clipsize", "weapon_number": n, "initial_value": 1, "final_value": 3,
                "upgrade_prices": clip_prices, "upgrade_price_text": C + "/Price", "upgrade_btn": C + "/UpgradeButton",
                "Upgraded_text": C + "/Maxed", "not_enough_coinobj": "#/Canvas/NecPanel"}}],
            [label("Caption", -140, 0, 140, 50, "Clip size", 22, TXT, 3),
             box("Marks", -40, 0, 110, 34, GREY, children=[box("Back%d" % i, -34 + (i - 1) * 34, 0, 26, 26,
                                                               [0.2, 0.2, 0.2, 1]) for i in range(1, 4)])] +
            [box("Mark%d" % i, -108 + i * 34, 0, 26, 26, GOLD, active=False) for i in range(1, 4)] +
            [priced(label("Price", 50, 0, 70, 50, "", 22, GOLD, 5), 24),
             button("UpgradeButton", 155, 0, 100, 46, "UPGRADE", C, "upgrade_pressed", size=16,
                    then=[(C, "activate_blips")]),
             label("Maxed", 155, 0, 100, 46, "MAX", 24, GOLD)])
        bars = []
        for i, (stat, caption) in enumerate(STATS[1:]):
            B = "%s/Owned/%s" % (R, stat.capitalize())
            bars.append(obj(stat.capitalize(), [rt(250, 36 - i * 36, 300, 32),
                {"type": "bar_fill", "fields": {"inventory_name": stat, "weapon_number": n, "initial_value": 1,
                                                "final_value": 3, "bar_image": B + "/Bar/Fill"}}],
                [label("Caption", -70, 0, 160, 30, caption, 18, MUTED, 3),
                 box("Bar", 80, 0, 130, 14, GREY, children=[
                     obj("Fill", [stretch(), image(GOLD, False, fill_method=1, fill_amount=0.2)])] + level_marks(130, 14))]))
        owned = obj("Owned", [rt(80, 0, 820, 120)], [clip] + bars)
        locked = obj("Locked", [rt(80, 0, 820, 120)], [
            label("Caption", -120, 0, 200, 50, "PRICE", 26, MUTED),
            priced(label("Price", 60, 0, 160, 50, str(price), 28, GOLD, 5), 30) if price else
            label("Price", 80, 0, 240, 50, "Owned from the start", 28, GOLD)],
            active=False)
        rows.append(obj("Weapon%d" % n, [rt(0, 150 - (n - 1) * 150, 1040, 130), image(CARD, False),
            {"type": "guns", "fields": {"this_weapon_no": n, "locked_obj": R + "/Locked", "unlocked_obj": R + "/Owned"}}],
            [label("Name", -390, 0, 260, 60, name, 26, GOLD, 3), owned, locked]))
    page = obj("Page", [stretch()], rows)
    # Named "Upgrade" like the card rows: a refused upgrade here returns to this screen.
    return obj("Upgrade", [stretch(), image([0.09, 0.11, 0.10, 1]), {"type": "weapons_upgrade", "fields": {
        "guns": [U + "/Page"], "weapons_selection_panel": CS + "/Cards"}}], [
        title("WEAPON UPGRADE", 350), coins_box(500, 350), page,
        button("BackButton", -480, -355, 220, 60, "BACK", U, "back_pressed", color=RED, tcolor=TXT)], active=False)

SP = "#/StorePanel"
PACKS = [  # page, kind, caption, buy method, highlight field, (size, price)...
    (1, "Medic", "MEDIC KIT", "buy_medic_pack", "medikit_btn_pressed", [(1, 50), (3, 120), (5, 200)], RED),
    (2, "AirStrike", "AIR STRIKE", "buy_air_strike_pack", "airstrike_btn_pressed", [(1, 80), (3, 200), (5, 350)],
     [0.35, 0.45, 0.60, 1]),
    (3, "Rocket", "ROCKET", "buy_rocket_pack", "rocket_btn_pressed", [(1, 40), (3, 100), (5, 150)],
     [0.55, 0.50, 0.30, 1]),
]
TABS = ["WEAPONS", "MEDIC KITS", "AIR STRIKES", "ROCKETS"]

def icon(kind, colour):
    if kind == "Medic":
        return [box("IconH", 0, 0, 90, 28, colour), box("IconV", 0, 0, 28, 90, colour)]
    if kind == "AirStrike":
        return [box("IconBody", 0, 0, 110, 18, colour), box("IconWing", 0, 0, 26, 90, colour),
                box("IconTail", -48, 0, 12, 40, colour)]
    return [box("IconBody", 0, 0, 110, 22, colour), box("IconTip", 62, 0, 16, 14, colour),
            box("IconFin", -50, 0, 14, 40, colour)]

def pack_card(page, kind, caption, buy, pick, i, size, price, colour):
    C = "%s/Pages/Page%d/Pack%d" % (SP, page, i)
    return obj("Pack%d" % i, [rt((i - 1) * 360, 10, 320, 360), image(CARD),
                               {"type": "Button", "fields": call(SP, pick, i)}], [
        box("Selected", 0, -186, 320, 10, HILITE, active=False),
        label("Size", 0, 130, 300, 70, "x%d" % size, 56, TXT),
        label("Caption", 0, 85, 300, 30, caption + ("S" if size > 1 else ""), 22, MUTED),
        obj("Icon", [rt(0, 10, 120, 120)], icon(kind, colour)),
        priced(label("Price", -10, -75, 120, 50, str(price), 40, GOLD, 5), 40),
        obj("BuyButton", [rt(0, -140, 220, 64), image(BTN),
                          {"type": "Button", "fields": call(C + "/BuyButton", "press", buy)},
                          {"type": "purchase_meta", "fields": {"price": price, "number_of_items": size,
                                                               "text_label": C + "/Price"}}],
            [label("Label", 0, 0, 220, 64, "BUY", 30, DARK_TXT)]),
    ])

STOCK_TYPE = {"Medic": 2, "AirStrike": 3, "Rocket": 5}

def pack_page(page, kind, caption, buy, pick, packs, colour):
    stock = obj("Stock", [rt(0, -205, 500, 40)], [
        label("Caption", -70, 0, 240, 40, "IN STOCK", 22, MUTED, 5),
        value_text("Value", 135, 0, 140, 40, STOCK_TYPE[kind], 28, TXT, 3)])
    return obj("Page%d" % page, [stretch()],
               [pack_card(page, kind, caption, buy, pick, i, size, price, colour)
                for i, (size, price) in enumerate(packs)] + [stock], active=(page == 1))

def weapons_page():
    P = SP + "/Pages/Page0"
    details, infos, thumbs = [], [], []
    for n, (name, price, prices, body) in enumerate(WEAPONS, start=1):
        price_label = (label("Price", 0, -110, 460, 40, "Owned from the start", 26, TXT) if price == 0 else
                       priced(label("Price", -10, -110, 120, 44, str(price), 34, GOLD, 5), 38))
        details.append(obj("Detail%d" % n, [rt(-250, 40, 480, 300), image(CARD, False)], [
            label("Name", 0, 110, 460, 50, name, 34, GOLD),
            weapon_picture(n, 0, 5, 420, [0.92, 0.90, 0.84, 1]),
            price_label], active=False))
        I = "%s/Info%d" % (P, n)
        stats = []
        for i, (stat, caption) in enumerate(STATS):
            B = "%s/%s" % (I, stat.capitalize())
            stats.append(obj(stat.capitalize(), [rt(0, 100 - i * 56, 460, 46),
                {"type": "bar_fill", "fields": {"inventory_name": stat, "weapon_number": n, "initial_value": 1,
                                                "final_value": 3, "bar_image": B + "/Bar/Fill", "show_only": True}}],
                [label("Caption", -120, 0, 200, 40, caption, 24, TXT, 3),
                 box("Bar", 110, 0, 210, 20, GREY, children=[
                     obj("Fill", [stretch(), image(GOLD, False, fill_method=1, fill_amount=0.2)])] +
                     level_marks(210, 20))]))
        infos.append(obj("Info%d" % n, [rt(280, 40, 480, 300)], stats + [
            label("Text", 0, -120, 460, 40, "Upgrade on the weapon screen", 22, MUTED)], active=False))
        thumbs.append(button("Thumb%d" % n, (n - 2) * 300, -190, 260, 60, name, P, "item_clicked", n,
                             color=BTN2, tcolor=TXT, size=22,
                             children=[box("Selected", 0, -36, 260, 8, HILITE, active=False)]))
    return obj("Page0", [stretch(), {"type": "store_item_open", "fields": {
        "is_gun": True, "items": [None] + [P + "/Detail%d" % n for n in range(1, 4)],
        "items_upgrade": [None] + [P + "/Info%d" % n for n in range(1, 4)],
        "items_button": [None] + [P + "/Thumb%d/Selected" % n for n in range(1, 4)]}}],
        details + infos + thumbs, active=False)

def store_prefab():
    tabs = [button("Tab%d" % i, (i - 1.5) * 290, 250, 270, 64, t, SP, "button_item_clicked", i, color=BTN2,
                   tcolor=TXT, size=24, children=[box("Selected", 0, -38, 270, 8, HILITE, active=False)])
            for i, t in enumerate(TABS)]
    pages = obj("Pages", [rt(0, -40, 1100, 440)],
                [weapons_page()] + [pack_page(*p) for p in PACKS])
    fields = {
        "store_item": [SP + "/Pages/Page%d" % i for i in range(4)],
        "store_item_button": [SP + "/Tab%d/Selected" % i for i in range(4)],
    }
    for page, kind, caption, buy, pick, packs, colour in PACKS:
        field = {"Medic": "medikit_acitve", "AirStrike": "airstrike_acitve", "Rocket": "rocket_acitve"}[kind]
        fields[field] = ["%s/Pages/Page%d/Pack%d/Selected" % (SP, page, i) for i in range(len(packs))]
    return panel("StorePanel", [title("STORE", 340), coins_box(500, 350)] + tabs + [pages,
        button("BackButton", -480, -350, 220, 64, "BACK", SP, "back_pressed", color=RED, tcolor=TXT)],
        tag="store", color=[0.09, 0.11, 0.10, 1], extra=[{"type": "store_selection", "fields": fields}])

def nec_prefab():
    return panel("NecPanel", [box("Window", 0, 0, 660, 340, CARD, children=[
        # The title pops up, then blinks; the advice follows it.
        label("Title", 0, 100, 620, 60, "NOT ENOUGH COINS", 44, GOLD,
              extra=[{"type": "BlinkingText"}, pop_up(next_obj=["#/NecPanel/Window/Message"])]),
        label("Message", 0, 30, 620, 40, "Win missions to earn more coins.", 26, TXT, active=False),
        button("OkButton", 0, -90, 240, 80, "OK", "#/NecPanel", "ok_pressed", size=34)])],
        tag="nec", color=[0, 0, 0, 0.8], extra=[{"type": "nec_selection"}])

def loading_prefab():
    P = "#/LoadingPanel"
    return panel("LoadingPanel", [
        label("Title", 0, 120, 900, 80, "LOADING", 60, GOLD),
        label("Effect", 0, 40, 600, 50, "CRACKING SYSTEM....", 30, MUTED, 3, extra=[{"type": "loading_effect"}]),
        box("BarBack", 0, -40, 800, 28, GREY, children=[
            obj("Fill", [stretch(), image(BTN, False, fill_method=1, fill_amount=0)])]),
        label("Percent", 0, -100, 400, 60, "0%", 40),
        label("Tip", 0, -300, 1000, 40, "Tip: a head shot saves bullets", 24, MUTED),
    ], color=[0.05, 0.06, 0.05, 1], extra=[{"type": "loading_text", "fields": {
        "percentage_loaded": P + "/Percent", "loading_bar": P + "/BarBack/Fill", "objs": []}}])

# ---------------------------------------------------------------- scene
def scene():
    menu_fields = {
        "main_menu_panel": "#/Canvas/MainPanel",
        "setting_menu_panel": "#/Canvas/SettingsPanel",
        "controls_panel": "#/Canvas/ControlsPanel",
        "accessibility_panel": "#/Canvas/AccessibilityPanel",
        "level_selection_panel": "#/Canvas/LevelSelection",
        "campaign_pages": [L + "/" + list_name(c) for c in range(CAMPAIGNS)],
        "character_Selection": "#/Canvas/CharacterSelection",
        "store_penel_play": "#/Canvas/StorePanel",
        "nec_panel": "#/Canvas/NecPanel",
        "languages_panel": "#/Canvas/LanguagesPanel",
        "loading_panel": "#/Canvas/LoadingPanel",
        "rate_us_panel": "#/Canvas/RateUsPanel",
        "want_to_rate": "#/Canvas/WantToRate",
        "anim": ["#/Canvas/MainPanel/Decor"],
        "settings_music_btn": ["#/Canvas/SettingsPanel/MusicRow/OnButton/Selected",
                               "#/Canvas/SettingsPanel/MusicRow/OffButton/Selected"],
        "settings_sound_btn": ["#/Canvas/SettingsPanel/SoundRow/OnButton/Selected",
                               "#/Canvas/SettingsPanel/SoundRow/OffButton/Selected"],
    }
    canvas_children = [
        obj("Background", [stretch(), image(BG, False)]),
        main_panel(),
        settings_panel(),
        controls_panel(),
        accessibility_panel(),
        level_selection_panel(),
        character_selection_panel(),
        {"prefab": "prefab:menus/store_panel", "name": "StorePanel", "active": False,
         "overrides": {"": {"store_selection": {"nec_panel": "#/Canvas/NecPanel"}}} if STAGE >= 3 else None},
        {"prefab": "prefab:menus/nec_panel", "name": "NecPanel", "active": False},
        languages_panel(),
        rate_us_panel(),
        want_to_rate(),
        # The own banner, over whichever screen shows, when a network banner cannot be shown.
        {"prefab": "prefab:ads/custom_banner", "name": "CustomBanner"},
        {"prefab": "prefab:menus/loading_panel", "name": "LoadingPanel", "active": False},
    ]
    for c in canvas_children:
        if "overrides" in c and c["overrides"] is None: del c["overrides"]
    return {
        "name": "main_menu",
        "render_settings": {"ambient": [0.5, 0.5, 0.5], "fog": False},
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera",
             "components": [{"type": "Camera", "fields": {"field_of_view": 60}}, {"type": "AudioSource"},
                            # The interface sounds the menus ask the camera for ("Click", "play_buy_sound", ...).
                            {"type": "AudioPause1", "fields": {"isMusic": False}},
                            {"type": "play_fx", "fields": UI_SOUNDS}]},
            {"name": "MainMenu", "components": [{"type": "main_menu_1", "fields": menu_fields}, {"type": "links"}]},
            {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": canvas_children},
            # The start-up's hand-over checks that this scene was reached.
            {"name": "MainMenuReached"},
        ],
    }

UI_SOUNDS = {"click": "clip:ui/click", "back_btn": "clip:ui/back", "buy_btn": "clip:ui/buy",
             "upgrade_btn": "clip:ui/upgrade", "weapon_equip_btn": "clip:ui/equip", "medic_sound": "clip:ui/medic",
             "request_air_strike": "clip:voice/request_air_support", "open_fire": "clip:voice/open_fire",
             "mission_accomplish": "clip:voice/mission_accom_1", "under_heavy_fire": "clip:voice/under_heavy_fire",
             "player_killed": ["clip:voice/player_killed_1", "clip:voice/player_killed_2"], "play_sound": "clip:ui/play"}

def pretty(value, indent=0, width=120):
    """JSON with every object or array that fits on one line written on one line."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + pretty(v, indent + 2, width) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + pretty(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"

def write(path, data):
    data = {"generated_by": "scripts/content/main_menu.py", **data}  # who wrote it (see _output.py)
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(pretty(data) + "\n")

write("assets/scenes/main_menu.json", scene())
write("assets/prefabs/menus/store_panel.json", store_prefab())
write("assets/prefabs/menus/nec_panel.json", nec_prefab())
write("assets/prefabs/menus/loading_panel.json", loading_prefab())
