#include "core/database.h"

// Append new steps at the end; never edit a step that has shipped.
const std::vector<MigrationStep>& migrationSteps() {
    static const std::vector<MigrationStep> steps = {
        {1,
         "accounts, sessions and one-time codes",
         {
             R"(CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT))",
             R"(CREATE TABLE users (
                 id INTEGER PRIMARY KEY,
                 mobile TEXT NOT NULL UNIQUE,
                 employee_name TEXT NOT NULL,
                 head_img_url TEXT,
                 description TEXT,
                 order_receiving_status TEXT NOT NULL DEFAULT '1',
                 is_real_name TEXT NOT NULL DEFAULT '0',
                 push_flag TEXT NOT NULL DEFAULT '0',
                 practice_year TEXT,
                 service_areas TEXT,
                 service_areas_name TEXT,
                 cert_status TEXT NOT NULL DEFAULT '0',
                 id_card TEXT,
                 id_card_expire_date TEXT,
                 create_time INTEGER NOT NULL))",
             R"(CREATE TABLE devices (
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 device_id TEXT NOT NULL,
                 trusted INTEGER NOT NULL DEFAULT 0,
                 brand TEXT, model TEXT, platform TEXT,
                 last_login INTEGER NOT NULL,
                 PRIMARY KEY (user_id, device_id)))",
             R"(CREATE TABLE sessions (
                 id INTEGER PRIMARY KEY,
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 device_id TEXT NOT NULL,
                 token_hash TEXT NOT NULL UNIQUE,
                 via TEXT NOT NULL,
                 created_at INTEGER NOT NULL,
                 revoked_at INTEGER,
                 revoke_reason TEXT))",
             R"(CREATE INDEX sessions_user ON sessions(user_id, device_id))",
             R"(CREATE TABLE captchas (
                 id TEXT PRIMARY KEY,
                 code TEXT NOT NULL,
                 created_at INTEGER NOT NULL,
                 used_at INTEGER))",
             R"(CREATE TABLE sms_codes (
                 id TEXT PRIMARY KEY,
                 mobile TEXT NOT NULL,
                 purpose TEXT NOT NULL,
                 code TEXT NOT NULL,
                 created_at INTEGER NOT NULL,
                 used_at INTEGER,
                 failed_attempts INTEGER NOT NULL DEFAULT 0))",
             R"(CREATE INDEX sms_codes_mobile ON sms_codes(mobile, purpose, created_at))",
         }},
        {2,
         "organisations, memberships and join requests",
         {
             R"(CREATE TABLE companies (
                 id INTEGER PRIMARY KEY,
                 company_name TEXT NOT NULL,
                 nick_name TEXT,
                 business_type TEXT NOT NULL DEFAULT '4.2',
                 service_areas TEXT,
                 service_areas_name TEXT,
                 social_credit_code TEXT,
                 company_description TEXT,
                 is_hide_mobile TEXT NOT NULL DEFAULT '0',
                 corporate_name TEXT, corporate_phone TEXT,
                 corporate_id_card TEXT, corporate_id_card_expire_date TEXT,
                 admin_is_creator INTEGER NOT NULL DEFAULT 0,
                 admin_name TEXT, admin_phone TEXT,
                 admin_id_card TEXT, admin_id_card_expire_date TEXT,
                 charge_duty TEXT,
                 address TEXT,
                 create_time INTEGER NOT NULL))",
             R"(CREATE TABLE memberships (
                 company_id INTEGER NOT NULL REFERENCES companies(id),
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 role TEXT NOT NULL,
                 enter_time INTEGER NOT NULL,
                 PRIMARY KEY (company_id, user_id)))",
             R"(CREATE TABLE join_requests (
                 id INTEGER PRIMARY KEY,
                 company_id INTEGER NOT NULL REFERENCES companies(id),
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 approve_status TEXT NOT NULL DEFAULT '0',
                 create_time INTEGER NOT NULL,
                 review_time INTEGER,
                 reviewer_id INTEGER))",
         }},
        {3,
         "certification, notices, versions and files",
         {
             R"(CREATE TABLE certifications (
                 id INTEGER PRIMARY KEY,
                 user_id INTEGER NOT NULL UNIQUE REFERENCES users(id),
                 status TEXT, lawyer_co_name TEXT, type TEXT, certificate_id TEXT,
                 author_name TEXT, author_time TEXT, card_no TEXT, expire_date TEXT,
                 card_image_front_url TEXT, card_image_front_name TEXT,
                 card_image_after_url TEXT, card_image_after_name TEXT,
                 certification_image_url TEXT, certification_image_name TEXT,
                 id_photo_url TEXT, id_photo_name TEXT,
                 refuse_reason TEXT, cert_status TEXT, cert_no TEXT, approve_time TEXT,
                 change_id TEXT, cert_photo_url_front TEXT, cert_photo_url_reverse TEXT,
                 create_time INTEGER NOT NULL))",
             R"(CREATE TABLE msg_records (
                 id INTEGER PRIMARY KEY,
                 receiver_id INTEGER NOT NULL REFERENCES users(id),
                 app_name TEXT NOT NULL,
                 title TEXT NOT NULL,
                 content TEXT,
                 command TEXT,
                 type TEXT NOT NULL DEFAULT '0',
                 send_type TEXT NOT NULL DEFAULT '1',
                 sender_id TEXT, sender_name TEXT,
                 business_record_id TEXT,
                 read_flag TEXT NOT NULL DEFAULT '0',
                 handle_flag TEXT NOT NULL DEFAULT '0',
                 create_time INTEGER NOT NULL,
                 modify_time INTEGER NOT NULL))",
             R"(CREATE INDEX msg_records_receiver ON msg_records(receiver_id, create_time))",
             R"(CREATE TABLE app_versions (
                 id INTEGER PRIMARY KEY,
                 opt_system TEXT NOT NULL,
                 project_type TEXT NOT NULL,
                 version_code INTEGER NOT NULL,
                 version_name TEXT NOT NULL,
                 path TEXT NOT NULL,
                 file_size INTEGER NOT NULL DEFAULT 0,
                 content TEXT NOT NULL DEFAULT '',
                 is_force INTEGER NOT NULL DEFAULT 0,
                 create_time INTEGER NOT NULL))",
             R"(CREATE TABLE files (
                 id INTEGER PRIMARY KEY,
                 owner_id INTEGER NOT NULL REFERENCES users(id),
                 file_name TEXT NOT NULL,
                 file_suffix TEXT NOT NULL,
                 file_size INTEGER NOT NULL,
                 content_type TEXT NOT NULL,
                 stored_name TEXT NOT NULL,
                 sha256 TEXT NOT NULL,
                 create_time INTEGER NOT NULL,
                 deleted_at INTEGER))",
         }},
        {4,
         "the case desk: areas, creditors, debtors, cases and mediation orders",
         {
             R"(CREATE TABLE areas (
                 id TEXT PRIMARY KEY,
                 parent_id TEXT REFERENCES areas(id),
                 name TEXT NOT NULL,
                 level INTEGER NOT NULL,
                 path_names TEXT NOT NULL,
                 sort INTEGER NOT NULL))",
             R"(CREATE INDEX areas_parent ON areas(parent_id, sort))",
             R"(CREATE TABLE creditors (
                 id INTEGER PRIMARY KEY,
                 name TEXT NOT NULL,
                 address TEXT,
                 legal_person TEXT,
                 legal_person_position TEXT,
                 legal_person_tel TEXT))",
             R"(CREATE TABLE mediate_rules (
                 id INTEGER PRIMARY KEY,
                 name TEXT NOT NULL,
                 allow_agree_repayment INTEGER NOT NULL DEFAULT 0,
                 allow_repayment INTEGER NOT NULL DEFAULT 0,
                 allow_settle INTEGER NOT NULL DEFAULT 0))",
             R"(CREATE TABLE mediate_rule_details (
                 id INTEGER PRIMARY KEY,
                 rule_id INTEGER NOT NULL REFERENCES mediate_rules(id),
                 fee_type TEXT NOT NULL,
                 min_cents INTEGER NOT NULL,
                 max_cents INTEGER NOT NULL,
                 amount_cents INTEGER NOT NULL,
                 sort INTEGER NOT NULL))",
             R"(CREATE INDEX mediate_rule_details_rule ON mediate_rule_details(rule_id, fee_type, sort))",
             R"(CREATE TABLE asset_packages (
                 id INTEGER PRIMARY KEY,
                 name TEXT NOT NULL,
                 creditor_id INTEGER NOT NULL REFERENCES creditors(id),
                 rule_id INTEGER REFERENCES mediate_rules(id)))",
             R"(CREATE TABLE debtors (
                 id INTEGER PRIMARY KEY,
                 name TEXT NOT NULL,
                 id_card TEXT NOT NULL,
                 phone TEXT,
                 sex TEXT,
                 nation TEXT,
                 birthday TEXT,
                 domicile TEXT,
                 address TEXT,
                 address_id_card TEXT,
                 area_id TEXT REFERENCES areas(id)))",
             R"(CREATE INDEX debtors_id_card ON debtors(id_card))",
             // Money in cents, so that sums and comparisons stay exact.
             R"(CREATE TABLE cases (
                 id INTEGER PRIMARY KEY,
                 case_no TEXT NOT NULL UNIQUE,
                 asset_package_id INTEGER NOT NULL REFERENCES asset_packages(id),
                 debtor_id INTEGER NOT NULL REFERENCES debtors(id),
                 area_id TEXT NOT NULL REFERENCES areas(id),
                 debtor_domicile TEXT,
                 delegation_cents INTEGER NOT NULL,
                 estimated_subsidy_cents INTEGER NOT NULL DEFAULT 0,
                 subsidies_received_cents INTEGER NOT NULL DEFAULT 0,
                 remaining_cents INTEGER NOT NULL,
                 total_pay_cents INTEGER NOT NULL DEFAULT 0,
                 mediation_status TEXT,
                 is_reviewing INTEGER NOT NULL DEFAULT 0,
                 delegation_end_time INTEGER,
                 create_time INTEGER NOT NULL))",
             R"(CREATE TABLE case_debtors (
                 case_id INTEGER NOT NULL REFERENCES cases(id),
                 debtor_id INTEGER NOT NULL REFERENCES debtors(id),
                 sort INTEGER NOT NULL,
                 PRIMARY KEY (case_id, debtor_id)))",
             R"(CREATE TABLE mediate_orders (
                 id INTEGER PRIMARY KEY,
                 case_id INTEGER NOT NULL REFERENCES cases(id),
                 company_id INTEGER NOT NULL REFERENCES companies(id),
                 status TEXT NOT NULL,
                 mediator_id INTEGER REFERENCES users(id),
                 offer_time INTEGER NOT NULL,
                 receive_time INTEGER,
                 finish_time INTEGER,
                 recycle_time INTEGER,
                 status_time INTEGER NOT NULL))",
             // A case is offered to one organisation at a time; finished orders stay as history.
             R"(CREATE UNIQUE INDEX mediate_orders_live ON mediate_orders(case_id)
                 WHERE status IN ('0', '1'))",
             R"(CREATE INDEX mediate_orders_list
                 ON mediate_orders(company_id, status, status_time DESC, id DESC))",
             R"(CREATE INDEX mediate_orders_mediator ON mediate_orders(mediator_id, status))",
             R"(CREATE TABLE mediate_records (
                 id INTEGER PRIMARY KEY,
                 case_id INTEGER NOT NULL UNIQUE REFERENCES cases(id),
                 company_id INTEGER REFERENCES companies(id),
                 content TEXT NOT NULL,
                 modify_user_id INTEGER REFERENCES users(id),
                 modify_time INTEGER NOT NULL))",
             R"(CREATE TABLE repayment_infos (
                 id INTEGER PRIMARY KEY,
                 case_id INTEGER NOT NULL REFERENCES cases(id),
                 repayment_company_id TEXT,
                 repayment_company_name TEXT,
                 agreed_cents INTEGER NOT NULL,
                 remaining_cents INTEGER NOT NULL,
                 repayment_mode TEXT NOT NULL,
                 instalment_count INTEGER NOT NULL DEFAULT 1,
                 instalment_date INTEGER NOT NULL DEFAULT 0,
                 agreed_repayment_date TEXT,
                 repayment_status TEXT NOT NULL DEFAULT '0',
                 create_time INTEGER NOT NULL))",
             R"(CREATE INDEX repayment_infos_case ON repayment_infos(case_id, create_time))",
             R"(CREATE TABLE repayment_records (
                 id INTEGER PRIMARY KEY,
                 repayment_info_id INTEGER NOT NULL REFERENCES repayment_infos(id),
                 amount_cents INTEGER NOT NULL,
                 repayment_date TEXT NOT NULL,
                 payment_mode TEXT,
                 payment_bank_card_no TEXT,
                 certificate_file_id INTEGER REFERENCES files(id),
                 certificate_name TEXT,
                 review_status TEXT NOT NULL DEFAULT '0',
                 create_time INTEGER NOT NULL))",
             R"(CREATE INDEX repayment_records_info ON repayment_records(repayment_info_id))",
             R"(CREATE TABLE case_annexes (
                 id INTEGER PRIMARY KEY,
                 case_id INTEGER NOT NULL REFERENCES cases(id),
                 file_id INTEGER NOT NULL REFERENCES files(id),
                 annex_type TEXT NOT NULL,
                 create_time INTEGER NOT NULL))",
             R"(CREATE INDEX case_annexes_case ON case_annexes(case_id))",
         }},
        {5,
         "case reviews with their files, and the debtors' contacts",
         {
             // One submitted update. What it submitted: an agreement (381) in its own columns,
             // a repayment (383) as the repayment record it added, a delay (385) as both dates.
             R"(CREATE TABLE case_reviews (
                 id INTEGER PRIMARY KEY,
                 case_id INTEGER NOT NULL REFERENCES cases(id),
                 company_id INTEGER NOT NULL REFERENCES companies(id),
                 submitter_id INTEGER NOT NULL REFERENCES users(id),
                 case_stage TEXT NOT NULL,
                 review_status TEXT NOT NULL DEFAULT '0',
                 review_explain TEXT,
                 create_time INTEGER NOT NULL,
                 review_time INTEGER,
                 cancel_time INTEGER,
                 repayment_mode TEXT,
                 instalment_count INTEGER,
                 instalment_date INTEGER,
                 agreed_cents INTEGER,
                 agreed_repayment_date TEXT,
                 repayment_company_id TEXT,
                 repayment_company_name TEXT,
                 repayment_record_id INTEGER REFERENCES repayment_records(id),
                 old_delegation_end_time INTEGER,
                 delegation_end_time INTEGER))",
             R"(CREATE INDEX case_reviews_case ON case_reviews(case_id, create_time DESC, id DESC))",
             R"(CREATE INDEX case_reviews_company
                 ON case_reviews(company_id, create_time DESC, id DESC))",
             R"(CREATE INDEX case_reviews_record ON case_reviews(repayment_record_id))",
             R"(CREATE TABLE case_review_annexes (
                 review_id INTEGER NOT NULL REFERENCES case_reviews(id),
                 file_id INTEGER NOT NULL REFERENCES files(id),
                 sort INTEGER NOT NULL,
                 PRIMARY KEY (review_id, sort)))",
             // Keyed by the debtor's identity card, as the platform asks for them; kept when
             // deleted so that a late edit of a deleted contact can be told apart.
             R"(CREATE TABLE emergency_contacts (
                 id INTEGER PRIMARY KEY,
                 related_id_card TEXT NOT NULL,
                 name TEXT NOT NULL,
                 phone TEXT,
                 relationship TEXT,
                 sex TEXT,
                 is_connect TEXT NOT NULL DEFAULT '0',
                 create_co_id INTEGER REFERENCES companies(id),
                 create_user_id INTEGER REFERENCES users(id),
                 source_type TEXT,
                 create_time INTEGER NOT NULL,
                 modify_time INTEGER,
                 deleted_at INTEGER))",
             R"(CREATE INDEX emergency_contacts_debtor
                 ON emergency_contacts(related_id_card, create_time, id))",
             // The debtor's own reachability, beside the contacts'.
             R"(ALTER TABLE debtors ADD COLUMN is_connect TEXT NOT NULL DEFAULT '0')",
         }},
        {6,
         "payees of creditors, proposed plans and settlement certificates",
         {
             // Who may receive a case's repayments: the creditor itself and the accounts it
             // names. The creditor's own entry shares the creditor's id.
             R"(CREATE TABLE payees (
                 id INTEGER PRIMARY KEY,
                 creditor_id INTEGER NOT NULL REFERENCES creditors(id),
                 company_name TEXT NOT NULL,
                 sort INTEGER NOT NULL))",
             R"(CREATE INDEX payees_creditor ON payees(creditor_id, sort))",
             // A repayment reported before any agreement carries the plan it proposes; the
             // plan holds only once its review passes.
             R"(ALTER TABLE repayment_infos ADD COLUMN in_force INTEGER NOT NULL DEFAULT 1)",
             R"(ALTER TABLE repayment_infos
                 ADD COLUMN settle_certificate_file_id INTEGER REFERENCES files(id))",
         }},
        {7,
         "a member's case list from one index",
         {
             // A member's list is one mediator's orders of one status in an organisation: counted
             // from this index alone and read in its order, rather than walking every order of
             // the status and looking up each one's mediator.
             R"(CREATE INDEX mediate_orders_mine
                 ON mediate_orders(company_id, status, mediator_id, status_time DESC, id DESC))",
         }},
        {8,
         "files named by unguessable ids",
         {
             // The row id counts up, so it named every other upload; clients see only this.
             R"(ALTER TABLE files ADD COLUMN public_id TEXT)",
             R"(UPDATE files SET public_id = lower(hex(randomblob(16))))",
             R"(CREATE UNIQUE INDEX files_public_id ON files(public_id))",
         }},
        {9,
         "news and announcements with their reads and likes, published pictures, allowances",
         {
             // "0" news, "1" announcement. The counts a fresh platform starts from stand for
             // readers elsewhere; this platform's readers are counted in their own tables.
             R"(CREATE TABLE news_items (
                 id INTEGER PRIMARY KEY,
                 type TEXT NOT NULL,
                 title TEXT NOT NULL,
                 content TEXT NOT NULL,
                 cover_file_id INTEGER REFERENCES files(id),
                 earlier_reads INTEGER NOT NULL DEFAULT 0,
                 earlier_likes INTEGER NOT NULL DEFAULT 0,
                 create_time INTEGER NOT NULL))",
             R"(CREATE INDEX news_items_latest ON news_items(create_time DESC, id DESC))",
             R"(CREATE INDEX news_items_kind ON news_items(type, create_time DESC, id DESC))",
             // One row per reader and item, so a read counts once however often it is sent.
             R"(CREATE TABLE news_reads (
                 news_id INTEGER NOT NULL REFERENCES news_items(id),
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 read_time INTEGER NOT NULL,
                 PRIMARY KEY (news_id, user_id)))",
             R"(CREATE TABLE news_likes (
                 news_id INTEGER NOT NULL REFERENCES news_items(id),
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 like_time INTEGER NOT NULL,
                 PRIMARY KEY (news_id, user_id)))",
             // Pictures the platform publishes in news: every signed-in user reads them,
             // unlike uploads, which follow their cases.
             R"(ALTER TABLE files ADD COLUMN published INTEGER NOT NULL DEFAULT 0)",
             // A mediator's allowance per month ("yyyy-MM") in one organisation; the platform
             // pays it, no case table holds when.
             R"(CREATE TABLE allowance_months (
                 company_id INTEGER NOT NULL REFERENCES companies(id),
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 month TEXT NOT NULL,
                 amount_cents INTEGER NOT NULL,
                 PRIMARY KEY (company_id, user_id, month)))",
         }},
        {10,
         "join request decisions and membership ids",
         {
             R"(ALTER TABLE join_requests ADD COLUMN approve_remark TEXT)",
             R"(ALTER TABLE join_requests ADD COLUMN cancel_time INTEGER)",
             // One pending request per person and organisation, however the requests race.
             R"(CREATE UNIQUE INDEX join_requests_pending
                 ON join_requests(company_id, user_id) WHERE approve_status = '0')",
             R"(CREATE INDEX join_requests_user ON join_requests(user_id, create_time))",
             // Members are removed and promoted by this id; the table's own rowid may be
             // renumbered by VACUUM, so it gets a column of its own.
             R"(ALTER TABLE memberships ADD COLUMN id INTEGER)",
             R"(UPDATE memberships SET id = rowid)",
             R"(CREATE UNIQUE INDEX memberships_id ON memberships(id))",
             R"(CREATE TRIGGER memberships_new_id AFTER INSERT ON memberships
                 WHEN NEW.id IS NULL
                 BEGIN
                     UPDATE memberships SET id = (SELECT COALESCE(MAX(id), 0) + 1 FROM memberships)
                     WHERE rowid = NEW.rowid;
                 END)",
         }},
        {11,
         "membership ids never given twice",
         {
             // Members now leave and are removed. A freed id taken by the next newcomer would
             // let a stale removal or promotion reach that newcomer, so ids come from
             // AUTOINCREMENT, which never hands one out again.
             R"(CREATE TABLE memberships_new (
                 id INTEGER PRIMARY KEY AUTOINCREMENT,
                 company_id INTEGER NOT NULL REFERENCES companies(id),
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 role TEXT NOT NULL,
                 enter_time INTEGER NOT NULL,
                 UNIQUE (company_id, user_id)))",
             R"(INSERT INTO memberships_new (id, company_id, user_id, role, enter_time)
                 SELECT id, company_id, user_id, role, enter_time FROM memberships)",
             R"(DROP TABLE memberships)",
             R"(ALTER TABLE memberships_new RENAME TO memberships)",
             R"(CREATE INDEX memberships_user ON memberships(user_id))",
         }},
        {12,
         "changes of a passed certification",
         {
             // While a change of a passed certification waits for review, the record holds the
             // new submission and this row the passed one, which a cancellation puts back. The
             // record's change_id names the row; it goes when the change is decided or
             // cancelled. AUTOINCREMENT: a stale change id never names a later change.
             R"(CREATE TABLE certification_changes (
                 id INTEGER PRIMARY KEY AUTOINCREMENT,
                 certification_id INTEGER NOT NULL UNIQUE REFERENCES certifications(id),
                 lawyer_co_name TEXT, type TEXT, certificate_id TEXT,
                 author_name TEXT, author_time TEXT, card_no TEXT, expire_date TEXT,
                 card_image_front_url TEXT, card_image_front_name TEXT,
                 card_image_after_url TEXT, card_image_after_name TEXT,
                 certification_image_url TEXT, certification_image_name TEXT,
                 id_photo_url TEXT, id_photo_name TEXT,
                 create_time INTEGER NOT NULL))",
         }},
        {13,
         "expenditure bills and withdrawal applications",
         {
             // What the platform owes a mediator for a case, in cents.
             R"(CREATE TABLE expenditure_bills (
                 id INTEGER PRIMARY KEY,
                 payee_id INTEGER NOT NULL REFERENCES users(id),
                 company_id INTEGER NOT NULL REFERENCES companies(id),
                 case_id INTEGER NOT NULL REFERENCES cases(id),
                 cost_name TEXT NOT NULL,
                 amount_cents INTEGER NOT NULL CHECK (amount_cents > 0),
                 create_time INTEGER NOT NULL))",
             R"(CREATE INDEX expenditure_bills_payee ON expenditure_bills(payee_id, case_id))",
             // "0" under review, "1" paid, "2" refused, "3" cancelled.
             R"(CREATE TABLE withdrawal_applications (
                 id INTEGER PRIMARY KEY,
                 apply_no TEXT NOT NULL UNIQUE,
                 applier_id INTEGER NOT NULL REFERENCES users(id),
                 company_id INTEGER REFERENCES companies(id),
                 status TEXT NOT NULL DEFAULT '0' CHECK (status IN ('0', '1', '2', '3')),
                 apply_time INTEGER NOT NULL,
                 review_time INTEGER,
                 review_explain TEXT,
                 cancel_time INTEGER,
                 pay_time INTEGER))",
             R"(CREATE INDEX withdrawal_applications_applier
                 ON withdrawal_applications(applier_id, status, apply_time DESC))",
             // The bills an application asks for. A refused or cancelled application lets its
             // bills go (`live` 0), so they may be asked for again; under review or paid, a
             // bill belongs to that one application only.
             R"(CREATE TABLE withdrawal_bills (
                 application_id INTEGER NOT NULL REFERENCES withdrawal_applications(id),
                 bill_id INTEGER NOT NULL REFERENCES expenditure_bills(id),
                 live INTEGER NOT NULL DEFAULT 1,
                 PRIMARY KEY (application_id, bill_id)))",
             R"(CREATE UNIQUE INDEX withdrawal_bills_live ON withdrawal_bills(bill_id)
                 WHERE live = 1)",
             R"(CREATE TRIGGER withdrawal_applications_closed
                 AFTER UPDATE OF status ON withdrawal_applications
                 WHEN NEW.status IN ('2', '3')
                 BEGIN
                     UPDATE withdrawal_bills SET live = 0 WHERE application_id = NEW.id;
                 END)",
         }},
        {14,
         "bank directory and bank cards",
         {
             R"(CREATE TABLE banks (
                 code_id TEXT PRIMARY KEY,
                 name TEXT NOT NULL,
                 sort INTEGER NOT NULL))",
             // type "1" a personal account, anything else an organisation's. Unbinding deletes
             // the row: nothing refers to a card yet.
             R"(CREATE TABLE bank_cards (
                 id INTEGER PRIMARY KEY AUTOINCREMENT,
                 owner_id INTEGER NOT NULL REFERENCES users(id),
                 type TEXT NOT NULL,
                 bank_account_name TEXT NOT NULL,
                 bank_code_id TEXT NOT NULL REFERENCES banks(code_id),
                 open_bank TEXT NOT NULL,
                 card_no TEXT NOT NULL,
                 province_id TEXT NOT NULL REFERENCES areas(id),
                 city_id TEXT NOT NULL REFERENCES areas(id),
                 mobile TEXT,
                 company_id INTEGER REFERENCES companies(id),
                 is_default INTEGER NOT NULL DEFAULT 0,
                 create_time INTEGER NOT NULL,
                 UNIQUE (owner_id, card_no)))",
         }},
        {15,
         "the card and invoice of a withdrawal application",
         {
             // No reference to bank_cards: a card may be unbound (deleted) while its
             // applications stay, so its bank and last four digits are kept as they were.
             R"(ALTER TABLE withdrawal_applications ADD COLUMN bank_card_id INTEGER)",
             R"(ALTER TABLE withdrawal_applications ADD COLUMN bank_name TEXT)",
             R"(ALTER TABLE withdrawal_applications ADD COLUMN card_last_four TEXT)",
             R"(ALTER TABLE withdrawal_applications ADD COLUMN invoice_type TEXT)",
         }},
        {16,
         "organisation creation requests",
         {
             // "0" pending, "1" passed (company_id names the organisation made), "2" refused
             // with a reason, "3" withdrawn by the creator. The organisation's fields are kept
             // as submitted until the platform decides.
             R"(CREATE TABLE company_creation_requests (
                 id INTEGER PRIMARY KEY AUTOINCREMENT,
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 status TEXT NOT NULL DEFAULT '0' CHECK (status IN ('0', '1', '2', '3')),
                 social_credit_code TEXT,
                 company_name TEXT NOT NULL,
                 nick_name TEXT NOT NULL,
                 corporate_name TEXT NOT NULL, corporate_phone TEXT NOT NULL,
                 corporate_id_card TEXT NOT NULL, corporate_id_card_expire_date TEXT NOT NULL,
                 corporate_sex TEXT, corporate_address TEXT, corporate_birthday TEXT,
                 admin_type TEXT NOT NULL CHECK (admin_type IN ('1', '2')),
                 admin_name TEXT, admin_phone TEXT,
                 admin_id_card TEXT, admin_id_card_expire_date TEXT,
                 admin_sex TEXT, admin_address TEXT, admin_birthday TEXT,
                 business_type TEXT NOT NULL,
                 address TEXT,
                 service_areas TEXT NOT NULL,
                 service_areas_name TEXT,
                 re_submit INTEGER NOT NULL DEFAULT 0,
                 person_limit INTEGER NOT NULL DEFAULT -1,
                 refuse_reason TEXT,
                 company_id INTEGER REFERENCES companies(id),
                 create_time INTEGER NOT NULL,
                 review_time INTEGER,
                 cancel_time INTEGER))",
             // One pending request per person, however the submissions race.
             R"(CREATE UNIQUE INDEX company_creation_pending
                 ON company_creation_requests(user_id) WHERE status = '0')",
             R"(CREATE INDEX company_creation_user
                 ON company_creation_requests(user_id, create_time))",
             R"(CREATE TABLE company_creation_annexes (
                 request_id INTEGER NOT NULL REFERENCES company_creation_requests(id),
                 file_id INTEGER NOT NULL REFERENCES files(id),
                 annex_type TEXT NOT NULL,
                 sort INTEGER NOT NULL,
                 PRIMARY KEY (request_id, file_id)))",
         }},
        {17,
         "cancelled accounts and verified phone numbers",
         {
             // A cancelled account keeps its row (and its number) for the records that name it.
             R"(ALTER TABLE users ADD COLUMN cancelled_at INTEGER)",
             // The first step of a phone change: the caller proved, with a code, to hold the
             // account's number at that time. One per code, used once.
             R"(CREATE TABLE mobile_checks (
                 id INTEGER PRIMARY KEY AUTOINCREMENT,
                 user_id INTEGER NOT NULL REFERENCES users(id),
                 mobile TEXT NOT NULL,
                 code_id TEXT NOT NULL UNIQUE,
                 created_at INTEGER NOT NULL,
                 used_at INTEGER))",
             R"(CREATE INDEX mobile_checks_user ON mobile_checks(user_id, created_at))",
         }},
    };
    return steps;
}
