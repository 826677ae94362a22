#!/usr/bin/env python3
"""Writes demo_cases.json beside this script: the creditors, asset packages, subsidy rules,
debtors, cases and mediation orders of the demo world, the reviews of submitted updates with
their files, and the debtors' contacts; and the demo files those reviews attach (files/).

The output is committed and embedded in the server; run this again only to change the demo
world (the same seeds give the same data). Areas come from areas.json.
"""
import datetime as dt
import json
import random
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
rng = random.Random(20240611)

DEMO, LIJING, WANG, ZHAO = 20001, 20002, 20003, 20004
CHENYU, WUBO = 20006, 20007

# --- areas -----------------------------------------------------------------------------------

def walk(node, names, out):
    path = names + [node["text"]] if node["id"] != "100000" else names
    if node["id"] != "100000":
        out[node["id"]] = path
    for child in node.get("nodes", []):
        walk(child, path, out)


AREA_PATHS = {}
walk(json.loads((HERE / "areas.json").read_text(encoding="utf-8")), [], AREA_PATHS)

# Jurisdictions by organisation, as (area id, weight): most cases lie in the organisation's
# own district; a few come from neighbouring areas, one city without counties included.
JURISDICTIONS = {
    10001: [("330105", 10), ("330102", 3), ("330106", 3), ("330108", 2), ("330122", 2),
            ("330203", 1), ("330226", 1), ("330300", 2), ("320501", 1), ("320602", 1)],
    10002: [("330102", 2), ("330105", 1), ("330106", 1), ("330300", 1)],
    10003: [("320501", 3), ("320502", 1)],
}

# --- people ----------------------------------------------------------------------------------

SURNAMES = ("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘蒋蔡余杜"
            "叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦方白邹孟熊秦邱江尹薛段雷侯龙史陶"
            "黎贺顾毛郝龚邵万钱严武戴莫孔向汤")
GIVEN = ("伟 芳 娜 秀英 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 秀兰 霞 平 刚 桂英 建华 文 华 "
         "玉兰 红 志强 建国 海燕 晓东 春梅 国庆 立新 雪梅 宏伟 丹 鹏 辉 斌 婷 宇 浩 凯 佳 欣 怡 "
         "子轩 梓涵 俊杰 思远 振华 德明 凤英 淑珍 永刚 金凤 国栋 晓燕 红梅 文杰 少华 长青 "
         "慧敏 雅琴 家豪 志伟 春燕 桂芳 海波 建军 秋菊 云飞 丽娟 卫东").split()
STREETS = ("滨江路 解放路 人民路 建设路 文化路 和平街 新华路 长青路 学院路 湖滨路 花园街 朝阳路 "
           "青石巷 柳林路 望江路 南山路 工农路 复兴街").split()
NATIONS = ["汉族"] * 18 + ["回族", "畲族"]
PHONE_PREFIXES = ("135", "136", "137", "139", "150", "151", "158", "186", "187", "189")

# GB 11643 check digit.
WEIGHTS = (7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2)
CHECK = "10X98765432"


def id_card(area_id, birthday, male):
    seq = rng.randrange(1, 500) * 2 + (1 if male else 0)
    body = f"{area_id}{birthday.strftime('%Y%m%d')}{seq:03d}"
    return body + CHECK[sum(int(c) * w for c, w in zip(body, WEIGHTS)) % 11]


def address(area_id):
    return "".join(AREA_PATHS[area_id]) + (
        f"{rng.choice(STREETS)}{rng.randrange(1, 300)}号"
        f"{rng.randrange(1, 20)}幢{rng.randrange(1, 30)}0{rng.randrange(1, 5)}室")


used_names = set()
debtors = []


def new_debtor(area_id):
    while True:
        name = rng.choice(SURNAMES) + rng.choice(GIVEN)
        if name not in used_names:
            used_names.add(name)
            break
    male = rng.random() < 0.55
    birthday = dt.date(1962, 1, 1) + dt.timedelta(days=rng.randrange(0, 365 * 38))
    home = address(area_id)
    debtor = {
        "id": 700001 + len(debtors),
        "name": name,
        "idCard": id_card(area_id, birthday, male),
        "phone": rng.choice(PHONE_PREFIXES) + f"{rng.randrange(0, 10**8):08d}",
        "sex": "男" if male else "女",
        "nation": rng.choice(NATIONS),
        "birthday": birthday.isoformat(),
        "domicile": home,
        "address": home if rng.random() < 0.7 else address(area_id),
        "addressIdCard": home,
        "areaId": area_id,
    }
    debtors.append(debtor)
    return debtor

# --- creditors, rules and packages --------------------------------------------------------

creditors = [
    {"id": 810001, "name": "岚川商业银行股份有限公司", "address": "岚川市城南区解放路100号",
     "legalPerson": "郑国华", "legalPersonPosition": "董事长", "legalPersonTel": "13900001101"},
    {"id": 810002, "name": "东川恒信消费金融有限公司", "address": "岚川市临溪区学院路58号恒信大厦",
     "legalPerson": "冯立群", "legalPersonPosition": "总经理", "legalPersonTel": "13900001102"},
    {"id": 810003, "name": "望海农村商业银行股份有限公司", "address": "望海市东港区望江路9号",
     "legalPerson": "罗建平", "legalPersonPosition": "董事长", "legalPersonTel": "13900001103"},
    {"id": 810004, "name": "岚川安和资产管理有限公司", "address": "岚川市江北区滨江路200号12楼",
     "legalPerson": "韩素梅", "legalPersonPosition": "执行董事", "legalPersonTel": "13900001104"},
    {"id": 810005, "name": "淮澄普惠小额贷款有限公司", "address": "平川市石桥区人民路36号",
     "legalPerson": "彭志远", "legalPersonPosition": "总经理", "legalPersonTel": "13900001105"},
]


def tiers(*rows):
    return [{"minNum": lo, "maxNum": hi, "amount": amount} for lo, hi, amount in rows]


rules = [
    {"id": 820001, "name": "标准补贴规则", "allowAgreeRepayment": True, "allowRepayment": True,
     "allowSettle": True,
     "agreementRuleDetailList": tiers((0.0, 10000.0, 30.0), (10000.0, 50000.0, 80.0),
                                      (50000.0, 1000000.0, 150.0)),
     "repaymentRuleDetailList": tiers((0.0, 10000.0, 50.0), (10000.0, 50000.0, 120.0),
                                      (50000.0, 1000000.0, 260.0)),
     "settleRuleDetailList": tiers((0.0, 10000.0, 100.0), (10000.0, 50000.0, 300.0),
                                   (50000.0, 1000000.0, 600.0))},
    {"id": 820002, "name": "还款结清补贴规则", "allowAgreeRepayment": False, "allowRepayment": True,
     "allowSettle": True, "agreementRuleDetailList": [],
     "repaymentRuleDetailList": tiers((0.0, 20000.0, 60.0), (20000.0, 1000000.0, 180.0)),
     "settleRuleDetailList": tiers((0.0, 20000.0, 150.0), (20000.0, 1000000.0, 450.5))},
    {"id": 820003, "name": "结清补贴规则", "allowAgreeRepayment": False, "allowRepayment": False,
     "allowSettle": True, "agreementRuleDetailList": [], "repaymentRuleDetailList": [],
     "settleRuleDetailList": tiers((0.0, 30000.0, 200.0), (30000.0, 1000000.0, 500.0))},
]
RULES = {r["id"]: r for r in rules}

packages = [
    {"id": 830001, "name": "岚川商行2023年第四期信用卡不良资产包", "creditorId": 810001, "ruleId": 820001},
    {"id": 830002, "name": "岚川商行2024年第一期个人消费贷资产包", "creditorId": 810001, "ruleId": 820001},
    {"id": 830003, "name": "恒信消金2024年第一期信用卡分期资产包", "creditorId": 810002, "ruleId": 820002},
    {"id": 830004, "name": "恒信消金2024年第二期现金贷资产包", "creditorId": 810002, "ruleId": 820002},
    {"id": 830005, "name": "望海农商行2023年小微经营贷资产包", "creditorId": 810003, "ruleId": 820003},
    {"id": 830006, "name": "安和资管2024年第一期综合债权资产包", "creditorId": 810004, "ruleId": 820001},
    {"id": 830007, "name": "淮澄普惠2024年第一期小额贷资产包", "creditorId": 810005, "ruleId": 820003},
]
PACKAGES_BY_ORG = {
    10001: [830001, 830001, 830002, 830003, 830004, 830005, 830006],
    10002: [830001, 830003, 830006],
    10003: [830007, 830005],
}
CREDITOR_OF = {p["id"]: p["creditorId"] for p in packages}
CREDITOR_NAME = {c["id"]: c["name"] for c in creditors}

# Who may receive a creditor's repayments: the creditor itself (same id) and the accounts it
# names.
PAYEE_ACCOUNTS = {
    810001: ("岚川商业银行股份有限公司信用卡中心", "岚川衡达资产管理有限公司（委托收款）"),
    810002: ("东川恒信消费金融有限公司还款专户",),
    810003: (),
    810004: ("岚川安和资产管理有限公司回款专户",),
    810005: ("淮澄普惠小额贷款有限公司催收专户", "平川诚信商务咨询有限公司（委托收款）"),
}
payees = []
for c in creditors:
    payees.append({"id": c["id"], "creditorId": c["id"], "companyName": c["name"]})
    for name in PAYEE_ACCOUNTS[c["id"]]:
        accounts = sum(1 for p in payees if p["id"] > 811000)
        payees.append({"id": 811001 + accounts, "creditorId": c["id"], "companyName": name})

# --- cases and orders ------------------------------------------------------------------------

START = dt.datetime(2024, 1, 5, 9, 0, 0)
END = dt.datetime(2024, 6, 10, 18, 0, 0)


def when(lo, hi):
    span = int((hi - lo).total_seconds())
    t = lo + dt.timedelta(seconds=rng.randrange(0, max(span, 1)))
    # Office hours, to the minute.
    return t.replace(hour=rng.randrange(8, 19), minute=rng.randrange(0, 60), second=0)


def before_end(t):
    # Later events land in the last weeks, not all on the last day.
    return t if t <= END else when(END - dt.timedelta(days=21), END)


def text(t):
    return t.strftime("%Y-%m-%d %H:%M:%S") if t else None


def amount():
    kind = rng.random()
    yuan = rng.choice((rng.randrange(30, 500) * 100, rng.randrange(500, 1800) * 100))
    if kind < 0.5:
        return float(yuan)  # a whole amount: 25000.0
    if kind < 0.8:
        return float(yuan + rng.randrange(1, 100))
    return round(yuan + rng.randrange(1, 100) + rng.randrange(1, 100) / 100, 2)


def tier_amount(rule, key, delegation):
    for t in rule[key]:
        if t["minNum"] <= delegation < t["maxNum"]:
            return t["amount"]
    return 0.0


def estimated_subsidy(rule, delegation):
    for key in ("settleRuleDetailList", "repaymentRuleDetailList", "agreementRuleDetailList"):
        if rule[key]:
            return tier_amount(rule, key, delegation)
    return 0.0


RECORD_TEXTS = (
    "已电话联系债务人，告知欠款情况，债务人表示近期收入不稳定，希望分期还款。",
    "债务人同意在月底前一次性结清，已约定还款账户。",
    "多次拨打电话未接通，已发送短信提醒，下周再次联系。",
    "已上门走访，债务人家属表示会转告，留下联系方式。",
    "债务人对欠款金额有异议，已向债权方核实还款明细。",
    "双方在调解员主持下达成分期还款意向，待签署协议。",
)

cases, orders, records, repayments = [], [], [], []
month_seq = {}


def case_no(t):
    key = t.strftime("%Y%m")
    month_seq[key] = month_seq.get(key, 20) + 1
    return f"LC{key}{month_seq[key]:04d}"


def weighted_area(org):
    areas, weights = zip(*JURISDICTIONS[org])
    return rng.choices(areas, weights)[0]


def add_case(org, status, mediator=None, mediation_status="random", reviewing=False):
    area = weighted_area(org)
    debtor = new_debtor(area)
    co_debtor = new_debtor(area) if rng.random() < 0.1 else None
    package = rng.choice(PACKAGES_BY_ORG[org])
    rule = RULES[next(p["ruleId"] for p in packages if p["id"] == package)]
    delegation = amount()

    if status == "0":
        offer = when(dt.datetime(2024, 5, 20), END)
    else:
        offer = when(START, dt.datetime(2024, 5, 25))
    receive = finish = recycle = None
    if status in ("1", "2", "3"):
        receive = offer + dt.timedelta(hours=rng.randrange(1, 120))
    if status == "2":
        finish = before_end(receive + dt.timedelta(days=rng.randrange(20, 90)))
    if status == "3":
        recycle = before_end(offer + dt.timedelta(days=rng.randrange(60, 120)))

    if mediation_status == "random":
        if status == "1":
            mediation_status = rng.choices((None, "381", "383", "385"), (45, 20, 20, 10))[0]
        elif status == "2":
            mediation_status = "391"
        elif status == "3":
            mediation_status = rng.choice((None, "385"))
        else:
            mediation_status = None

    estimated = estimated_subsidy(rule, delegation)
    received_subsidy, total_pay = 0.0, 0.0
    case_id = 510001 + len(cases)
    info = None
    if mediation_status in ("381", "383", "391", "392"):
        agreed = round(delegation * rng.choice((0.5, 0.6, 0.7, 0.8, 0.9)) / 100) * 100.0
        instalments = rng.choice((1, 1, 3, 6, 12))
        info = {
            "id": 840001 + len(repayments),
            "caseId": case_id,
            "repaymentCompanyId": str(CREDITOR_OF[package]),
            "repaymentCompanyName": CREDITOR_NAME[CREDITOR_OF[package]],
            "agreedRepaymentAmount": agreed,
            "repaymentMode": "1" if instalments == 1 else "2",
            "instalmentCount": instalments,
            "instalmentDate": 0 if instalments == 1 else rng.choice((5, 10, 15, 20, 25)),
            "agreedRepaymentDate": (receive + dt.timedelta(days=30 * instalments + 30)).date().isoformat(),
            "createTime": text(receive + dt.timedelta(days=rng.randrange(3, 15))),
            "records": [],
        }
        paid_count = {"381": 0, "383": rng.randrange(1, 4)}.get(mediation_status, instalments)
        per = round(agreed / instalments, 2)
        for i in range(min(paid_count, instalments)):
            pay = per if i < instalments - 1 else round(agreed - per * (instalments - 1), 2)
            day = before_end(receive + dt.timedelta(days=15 + 30 * i))
            info["records"].append({
                "repaymentAmount": pay,
                "repaymentDate": day.date().isoformat(),
                "paymentMode": rng.choice(("1", "1", "2", "3", "4")),
                "reviewStatus": "1" if mediation_status != "383" or i > 0 or rng.random() < 0.7 else "0",
                "createTime": text(day),
            })
        # Money moves when a repayment's review passes; one still under review owes on.
        total_pay = round(sum((r["repaymentAmount"] for r in info["records"]
                               if r["reviewStatus"] == "1"), 0.0), 2)
        info["remainingAmount"] = round(agreed - total_pay, 2)
        info["repaymentStatus"] = ("0" if total_pay == 0 else
                                   "2" if info["remainingAmount"] <= 0 else "1")
        repayments.append(info)
        if mediation_status in ("383", "391", "392"):
            received_subsidy = tier_amount(rule, "repaymentRuleDetailList", delegation)
        if mediation_status in ("391", "392"):
            received_subsidy = estimated
    remaining = 0.0 if mediation_status in ("391", "392") else round(delegation - total_pay, 2)

    cases.append({
        "id": case_id,
        "caseNo": case_no(offer),
        "assetPackageId": package,
        "debtorIds": [debtor["id"]] + ([co_debtor["id"]] if co_debtor else []),
        "areaId": area,
        "debtorDomicile": debtor["domicile"],
        "delegationAmount": delegation,
        "estimatedSubsidy": estimated,
        "subsidiesReceived": received_subsidy,
        "remainingMediationAmount": remaining,
        "totalPay": total_pay,
        "mediationStatus": mediation_status,
        "isReviewing": reviewing,
        "delegationEndTime": text(offer + dt.timedelta(days=120)),
        "createTime": text(offer - dt.timedelta(days=rng.randrange(1, 10))),
    })
    orders.append({
        "id": 610001 + len(orders),
        "caseId": case_id,
        "companyId": org,
        "status": status,
        "mediatorId": mediator,
        "offerTime": text(offer),
        "receiveTime": text(receive),
        "finishTime": text(finish),
        "recycleTime": text(recycle),
    })
    if status in ("1", "2") and (mediation_status or rng.random() < 0.5):
        records.append({
            "id": 850001 + len(records),
            "caseId": case_id,
            "companyId": org,
            "content": rng.choice(RECORD_TEXTS),
            "modifyUserId": mediator,
            "modifyTime": text(receive + dt.timedelta(days=rng.randrange(1, 10))),
        })
    return cases[-1]


def many(count, org, status, mediator=None, **kw):
    return [add_case(org, status, mediator, **kw) for _ in range(count)]


# Organisation 10001: the demo mediator's desk.
mine = many(114, 10001, "1", DEMO)
mine += many(4, 10001, "1", DEMO, mediation_status="392")
for c in rng.sample(mine[:114], 6):
    c["isReviewing"] = True
many(8, 10001, "1", LIJING)
many(5, 10001, "1", WANG)
many(1, 10001, "1", WANG, mediation_status="392")
many(3, 10001, "1", ZHAO)
many(25, 10001, "0")
many(10, 10001, "2", DEMO)
many(3, 10001, "2", WANG)
many(2, 10001, "2", LIJING)
many(8, 10001, "3", DEMO)
many(2, 10001, "3", WANG)
many(2, 10001, "3", LIJING)
# Organisation 10002, where the demo mediator is a member.
many(4, 10002, "1", DEMO)
many(2, 10002, "1", LIJING)
many(3, 10002, "0")
many(1, 10002, "2", DEMO)
many(1, 10002, "2", LIJING)
many(1, 10002, "3", DEMO)
# Organisation 10003, shared with nobody above.
many(2, 10003, "1", CHENYU)
many(1, 10003, "1", WUBO)
many(2, 10003, "0")

# The case numbers the demo notices name belong to the demo mediator.
for c, no in zip((c for c in mine if c["mediationStatus"] in ("381", "383")),
                 ("LC2024040009", "LC2024050017", "LC2024060001")):
    c["caseNo"] = no

# A few debtors owe in two cases.
for first, second in ((0, 40), (7, 90), (15, 120)):
    cases[second]["debtorIds"].append(cases[first]["debtorIds"][0])

# --- reviews, their files, and the debtors' contacts ------------------------------------------
# Written after everything above with a generator of their own, so the cases above stay as the
# first seed made them.
rr = random.Random(20240612)

ORDER_OF = {o["caseId"]: o for o in orders}
CASE_BY_NO = {c["caseNo"]: c for c in cases}
DEBTOR_BY_ID = {d["id"]: d for d in debtors}
INFO_OF = {i["caseId"]: i for i in repayments}
CREDITOR_OF_CASE = {c["id"]: CREDITOR_OF[c["assetPackageId"]] for c in cases}


def parse(s):
    return dt.datetime.strptime(s, "%Y-%m-%d %H:%M:%S")


def office(day, lo=9, hi=18):
    return day.replace(hour=rr.randrange(lo, hi), minute=rr.randrange(0, 60), second=0)


# Every repayment has an id, so that the review that submitted it can name it.
record_ids = iter(range(860001, 870000))
for info in repayments:
    for r in info["records"]:
        r["id"] = next(record_ids)


def bank_card():
    digits = "6222" + "".join(str(rr.randrange(10)) for _ in range(15))
    return " ".join(digits[i:i + 4] for i in range(0, len(digits), 4))  # as the form shows it


for info in repayments:
    for r in info["records"]:
        if r["paymentMode"] == "1":
            r["paymentBankCardNo"] = bank_card()

# One case under a package without subsidy rules.
packages.append({"id": 830008, "name": "岚川商行2022年存量个人贷款资产包", "creditorId": 810001,
                 "ruleId": None})
CREDITOR_OF[830008] = 810001

# The demo files (written to files/ below); each attachment is an upload of its own.
DEMO_FILES = {
    "notarisation": ("公证书.pdf", "notarisation.pdf"),
    "receipt": ("还款凭证.png", "receipt.png"),
    "transfer": ("转账截图.png", "transfer.png"),
    "settlement": ("结清证明.png", "settlement.png"),
}
files, case_annexes, reviews, contacts = [], [], [], []


def upload(kind, owner, t):
    name, source = DEMO_FILES[kind]
    files.append({"id": 880001 + len(files), "ownerId": owner, "fileName": name,
                  "source": source, "createTime": text(t)})
    return files[-1]["id"]


def review(case, stage, status, submitter, created, decided=None, explain=None, kinds=(),
           **content):
    order = ORDER_OF[case["id"]]
    r = {
        "id": 870001 + len(reviews),
        "caseId": case["id"],
        "companyId": order["companyId"],
        "submitterId": submitter,
        "caseStage": stage,
        "reviewStatus": status,
        "reviewExplain": explain,
        "createTime": text(created),
        "reviewTime": text(decided) if status in ("1", "2") else None,
        "cancelTime": text(decided) if status == "3" else None,
    }
    r.update(content)
    r["fileIds"] = [upload(kind, submitter, created) for kind in kinds]
    reviews.append(r)
    if status == "0":
        case["isReviewing"] = True
    return r


def payee(case):
    creditor = CREDITOR_OF_CASE[case["id"]]
    return {"repaymentCompanyId": str(creditor), "repaymentCompanyName": CREDITOR_NAME[creditor]}


def agreement(case, info=None, instalments=None):
    if info is None:
        count = instalments or rr.choice((1, 3, 6, 12))
        agreed = round(case["delegationAmount"] * rr.choice((0.6, 0.7, 0.8)) / 100) * 100.0
        return {"repaymentMode": "1" if count == 1 else "2", "instalmentCount": count,
                "instalmentDate": 0 if count == 1 else rr.choice((5, 10, 15, 20, 25)),
                "agreedRepaymentAmount": agreed,
                "agreedRepaymentDate": (END + dt.timedelta(days=30 * count)).date().isoformat(),
                **payee(case)}
    return {"repaymentMode": info["repaymentMode"],
            "instalmentCount": instalments or info["instalmentCount"],
            "instalmentDate": info["instalmentDate"],
            "agreedRepaymentAmount": info["agreedRepaymentAmount"],
            "agreedRepaymentDate": info["agreedRepaymentDate"], **payee(case)}


def delay(case):
    end = parse(case["delegationEndTime"])
    return {"oldDelegationEndTime": text(end), "delegationEndTime": text(end + dt.timedelta(days=60))}


def repaid(case, record):
    return {"repaymentRecordId": record["id"], **payee(case)}


def proofs():
    return ("receipt", "transfer") if rr.random() < 0.4 else ("receipt",)


def add_record(info, amount_, day, mode, created):
    record = {"repaymentAmount": amount_, "repaymentDate": day, "paymentMode": mode,
              "reviewStatus": "0", "createTime": created, "id": next(record_ids)}
    if mode == "1":
        record["paymentBankCardNo"] = bank_card()
    info["records"].append(record)
    return record


# The cases the demo notices name, written by hand.
c = CASE_BY_NO["LC2024050017"]
info = INFO_OF[c["id"]]
info["createTime"] = "2024-05-01 10:26:00"
review(c, "381", "3", DEMO, parse("2024-04-25 09:40:00"), parse("2024-04-25 16:05:00"),
       kinds=("notarisation",), **agreement(c, info, instalments=6))
r = review(c, "381", "1", DEMO, parse("2024-04-28 10:12:00"), parse(info["createTime"]),
           kinds=("notarisation",), **agreement(c, info))
case_annexes.append({"caseId": c["id"], "fileId": r["fileIds"][0], "createTime": info["createTime"]})
record = add_record(info, 1000.0, "2024-06-10", "1", "2024-06-10 17:30:00")
review(c, "383", "0", DEMO, parse(record["createTime"]), kinds=("receipt", "transfer"),
       **repaid(c, record))

c = CASE_BY_NO["LC2024040009"]
info = INFO_OF[c["id"]]
info["createTime"] = "2024-03-14 15:57:00"
review(c, "381", "2", DEMO, parse("2024-03-11 14:20:00"), parse("2024-03-12 09:15:00"),
       "公证书照片不清晰，请上传公证书原件扫描件", kinds=("notarisation",), **agreement(c, info))
r = review(c, "381", "1", DEMO, parse("2024-03-13 10:05:00"), parse(info["createTime"]),
           kinds=("notarisation",), **agreement(c, info))
case_annexes.append({"caseId": c["id"], "fileId": r["fileIds"][0], "createTime": info["createTime"]})
review(c, "385", "2", DEMO, parse("2024-06-02 09:30:00"), parse("2024-06-03 14:00:00"),
       "延期理由不充分，请补充债务人的还款计划", **delay(c))

c = CASE_BY_NO["LC2024060001"]
info = INFO_OF[c["id"]]
review(c, "381", "1", DEMO, parse("2024-04-22 11:00:00"), parse(info["createTime"]),
       **agreement(c, info))
# A first part of a one-sum agreement: passing it leaves the case in repayment.
record = add_record(info, 10000.0, "2024-06-09", "3", "2024-06-09 15:20:00")
review(c, "383", "0", DEMO, parse(record["createTime"]), kinds=("receipt",), **repaid(c, record))

HAND_WRITTEN = {CASE_BY_NO[no]["id"] for no in ("LC2024050017", "LC2024040009", "LC2024060001")}

# Every other update that moved a case was submitted and passed; repayments still marked
# "0" are under review.
for c in cases:
    order = ORDER_OF[c["id"]]
    submitter = order["mediatorId"]
    if c["id"] in HAND_WRITTEN or submitter is None:
        continue
    receive = parse(order["receiveTime"])
    info = INFO_OF.get(c["id"])
    if info:
        decided = parse(info["createTime"])
        created = max(receive + dt.timedelta(hours=1),
                      office(decided - dt.timedelta(days=rr.randrange(1, 3))))
        notarised = rr.random() < 0.6
        r = review(c, "381", "1", submitter, created, decided,
                   kinds=("notarisation",) if notarised else (), **agreement(c, info))
        if notarised:
            case_annexes.append({"caseId": c["id"], "fileId": r["fileIds"][0],
                                 "createTime": info["createTime"]})
        for record in info["records"]:
            created = parse(record["createTime"])
            if record["reviewStatus"] == "1":
                review(c, "383", "1", submitter, created,
                       office(created + dt.timedelta(days=1)), kinds=proofs(),
                       **repaid(c, record))
            else:
                review(c, "383", "0", submitter, created, kinds=proofs(), **repaid(c, record))
    if c["mediationStatus"] == "385":
        end = parse(c["delegationEndTime"])
        created = min(office(receive + dt.timedelta(days=rr.randrange(20, 50))),
                      office(END - dt.timedelta(days=rr.randrange(2, 20))))
        review(c, "385", "1", submitter, created, office(created + dt.timedelta(days=1)),
               oldDelegationEndTime=text(end - dt.timedelta(days=60)),
               delegationEndTime=text(end))

# Updates that did not move their case: rejected, cancelled, or still under review.
def quiet_cases(org, mediator):
    return [c for c in cases
            if ORDER_OF[c["id"]]["companyId"] == org and ORDER_OF[c["id"]]["status"] == "1"
            and ORDER_OF[c["id"]]["mediatorId"] == mediator and c["mediationStatus"] is None
            and not c["isReviewing"] and c["id"] not in INFO_OF]


def recent():
    return office(END - dt.timedelta(days=rr.randrange(2, 30)))


quiet = quiet_cases(10001, DEMO)
no_rule = quiet.pop(0)
no_rule["assetPackageId"] = 830008
no_rule["estimatedSubsidy"] = 0.0
CREDITOR_OF_CASE[no_rule["id"]] = 810001

t = recent()
review(quiet[0], "381", "2", DEMO, t, t + dt.timedelta(hours=20),
       "债务人身份信息与公证书不一致，请核实后重新提交", kinds=("notarisation",),
       **agreement(quiet[0]))
t = recent()
review(quiet[1], "381", "3", DEMO, t, t + dt.timedelta(hours=3), **agreement(quiet[1]))
t = recent()
review(quiet[2], "385", "2", DEMO, t, t + dt.timedelta(days=1), "延期申请缺少债务人的书面说明",
       **delay(quiet[2]))
t = recent()
passed = review(quiet[2], "385", "1", DEMO, t + dt.timedelta(days=3), t + dt.timedelta(days=4),
                **delay(quiet[2]))
quiet[2]["mediationStatus"] = "385"
quiet[2]["delegationEndTime"] = passed["delegationEndTime"]
t = recent()
review(quiet[3], "385", "3", DEMO, t, t + dt.timedelta(hours=2), **delay(quiet[3]))
for mediator, org in ((LIJING, 10001), (WANG, 10001), (LIJING, 10002), (DEMO, 10002)):
    mine_quiet = quiet_cases(org, mediator)
    if mine_quiet:
        t = recent()
        review(mine_quiet[0], "381", "2", mediator, t, t + dt.timedelta(days=1),
               "协议结清额与债权方核定金额不符", kinds=("notarisation",),
               **agreement(mine_quiet[0]))
    if len(mine_quiet) > 1:
        t = recent()
        review(mine_quiet[1], "385", "0", mediator, t, **delay(mine_quiet[1]))

# The cases already marked under review get the update they wait on.
for c in cases:
    if c["isReviewing"] and not any(r["caseId"] == c["id"] and r["reviewStatus"] == "0"
                                    for r in reviews):
        submitter = ORDER_OF[c["id"]]["mediatorId"]
        if c["mediationStatus"] is None:
            review(c, "381", "0", submitter, recent(), kinds=("notarisation",), **agreement(c))
        else:
            review(c, "385", "0", submitter, recent(), **delay(c))

# Contacts of the debtors of the cases above, and of one case in 10003.
RELATIONS = ("父母亲", "配偶", "兄弟姐妹", "非亲属", "同事")


def phone():
    return rr.choice(PHONE_PREFIXES) + f"{rr.randrange(0, 10**8):08d}"


def contact_name(debtor, relation):
    surname = debtor["name"][0] if relation in ("父母亲", "兄弟姐妹") else rr.choice(SURNAMES)
    return surname + rr.choice(GIVEN)


with_contacts = [CASE_BY_NO[no] for no in ("LC2024050017", "LC2024040009", "LC2024060001")]
with_contacts += [c for c in cases if ORDER_OF[c["id"]]["mediatorId"] == DEMO
                  and ORDER_OF[c["id"]]["companyId"] == 10001
                  and c["mediationStatus"] in ("381", "383", "385")
                  and c not in with_contacts][:5]
with_contacts += [c for c in cases if ORDER_OF[c["id"]]["mediatorId"] == LIJING][:2]
with_contacts += [c for c in cases if ORDER_OF[c["id"]]["companyId"] == 10003][:1]
reach_cycle = ["1", "2", "0"]
seen_debtors = set()
for c in with_contacts:
    order = ORDER_OF[c["id"]]
    for debtor_id in c["debtorIds"]:
        if debtor_id in seen_debtors:
            continue
        seen_debtors.add(debtor_id)
        debtor = DEBTOR_BY_ID[debtor_id]
        debtor["isConnect"] = reach_cycle[len(seen_debtors) % 3]
        reach = rr.sample(reach_cycle, 3)
        t = parse(order["receiveTime"] or order["offerTime"])
        for i in range(rr.randrange(2, 5)):
            relation = rr.choice(RELATIONS)
            sex = ("女" if debtor["sex"] == "男" else "男") if relation == "配偶" \
                else rr.choice(("男", "女"))
            t = office(t + dt.timedelta(days=rr.randrange(1, 6)))
            contacts.append({
                "id": 890001 + len(contacts),
                "relatedIdCard": debtor["idCard"],
                "name": contact_name(debtor, relation),
                "phone": phone(),
                "relationship": relation,
                "sex": sex,
                "isConnect": reach[i] if i < 3 else rr.choice(reach_cycle),
                "createCoId": order["companyId"],
                "createUserId": order["mediatorId"],
                "createTime": text(t),
            })

# Plans past their deadline with money still owed have timed out; a completed or closed case
# has its settlement certificate. No random draws here, so everything above stays the same.
for info in repayments:
    if info["repaymentStatus"] in ("0", "1") and info["agreedRepaymentDate"] < END.date().isoformat():
        info["repaymentStatus"] = "3"
    case = next(c for c in cases if c["id"] == info["caseId"])
    order = ORDER_OF[case["id"]]
    if case["mediationStatus"] in ("391", "392") and info["repaymentStatus"] == "2":
        last = max(parse(r["createTime"]) for r in info["records"])
        info["settleCertificateFileId"] = upload(
            "settlement", order["mediatorId"], parse(order["finishTime"]) if order["finishTime"]
            else last + dt.timedelta(days=1))

# --- the demo files ----------------------------------------------------------------------------

def png(width, height, pixel):
    rows = b"".join(b"\x00" + bytes(v for x in range(width) for v in pixel(x, y))
                    for y in range(height))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


RED, WHITE, GREY, LIGHT = (245, 27, 27), (255, 255, 255), (200, 200, 200), (237, 237, 237)


def receipt(x, y):
    # A paper slip with a red header, lines of text and a round red stamp.
    if not (20 <= x < 340 and 16 <= y < 224):
        return LIGHT
    if 16 <= y < 44:
        return RED
    d2 = (x - 276) ** 2 + (y - 176) ** 2
    if 30 ** 2 <= d2 < 34 ** 2 or (d2 < 8 ** 2):
        return RED
    for top, length in ((60, 220), (80, 260), (100, 180), (120, 240), (140, 150)):
        if top <= y < top + 8 and 40 <= x < 40 + length:
            return (120, 120, 120) if top == 100 else GREY
    return WHITE


def near(x, y, a, b, width=4):
    # Within `width` of the segment from a to b.
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    k = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return (x - ax - k * dx) ** 2 + (y - ay - k * dy) ** 2 <= width ** 2


def transfer(x, y):
    # A phone screen: a white card with a green tick and lines below it.
    if y < 40:
        return WHITE
    if not (16 <= x < 224 and 56 <= y < 340):
        return LIGHT
    if (x - 120) ** 2 + (y - 130) ** 2 < 40 ** 2:
        on_tick = near(x, y, (100, 130), (114, 144)) or near(x, y, (114, 144), (142, 114))
        return WHITE if on_tick else (82, 196, 26)
    for top, left, length in ((196, 64, 112), (230, 40, 160), (250, 40, 120), (290, 40, 160)):
        if top <= y < top + 10 and left <= x < left + length:
            return (60, 60, 67) if top == 196 else GREY
    return WHITE


def settlement(x, y):
    # A certificate: a red frame and title, lines of text, a round red stamp.
    if not (12 <= x < 348 and 12 <= y < 228):
        return LIGHT
    if x < 18 or x >= 342 or y < 18 or y >= 222:
        return RED
    if 36 <= y < 50 and 120 <= x < 240:
        return RED
    d2 = (x - 270) ** 2 + (y - 170) ** 2
    if 28 ** 2 <= d2 < 32 ** 2 or near(x, y, (258, 170), (266, 178), 3) or \
            near(x, y, (266, 178), (284, 158), 3):
        return RED
    for top, length in ((72, 260), (92, 240), (112, 270), (132, 180)):
        if top <= y < top + 8 and 44 <= x < 44 + length:
            return GREY
    return WHITE


def pdf():
    stamp = " ".join((
        "1 0.106 0.106 RG 3 w",
        "330 120 m 330 147.6 307.6 170 280 170 c 252.4 170 230 147.6 230 120 c",
        "230 92.4 252.4 70 280 70 c 307.6 70 330 92.4 330 120 c S",
    ))
    lines = [("F2", 18, 60, 520, "NOTARIAL CERTIFICATE"),
             ("F1", 11, 60, 490, "(2024) Lanchuan Notary Office No. 0517"),
             ("F1", 11, 60, 450, "The repayment agreement between the creditor and the"),
             ("F1", 11, 60, 434, "debtor named in the case was signed before the notary."),
             ("F1", 11, 60, 402, "Demo file of the kestrelmed local platform.")]
    text_ops = " ".join(f"BT /{font} {size} Tf {x} {y} Td ({words}) Tj ET"
                        for font, size, x, y, words in lines)
    content = f"0.8 g 40 40 340 515 re S 0 g {text_ops} {stamp}".encode("ascii")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 420 595] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>",
        b"<< /Length " + str(len(content)).encode() + b" >>\nstream\n" + content +
        b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>",
    ]
    out_ = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out_))
        out_ += f"{number} 0 obj\n".encode() + body + b"\nendobj\n"
    xref = len(out_)
    out_ += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    for offset in offsets:
        out_ += f"{offset:010d} 00000 n \n".encode()
    out_ += (f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n"
             .encode())
    return bytes(out_)


(HERE / "files").mkdir(exist_ok=True)
(HERE / "files" / "receipt.png").write_bytes(png(360, 240, receipt))
(HERE / "files" / "transfer.png").write_bytes(png(240, 360, transfer))
(HERE / "files" / "notarisation.pdf").write_bytes(pdf())
(HERE / "files" / "settlement.png").write_bytes(png(360, 240, settlement))

out = {
    "creditors": creditors,
    "mediateRules": rules,
    "assetPackages": packages,
    "payees": payees,
    "debtors": debtors,
    "cases": cases,
    "orders": orders,
    "mediateRecords": records,
    "repaymentInfos": repayments,
    "files": files,
    "caseAnnexes": case_annexes,
    "caseReviews": reviews,
    "emergencyContacts": contacts,
}
assert len({c["caseNo"] for c in cases}) == len(cases)
(HERE / "demo_cases.json").write_text(
    json.dumps(out, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
