import { describe, expect, it } from "vitest";
import type { CredentialForm, FormField, QuestionRequest } from "../types";
import { openableLink } from "./auth-link";
import { clearedSecrets, fieldKind, formBody, formProblem } from "./credential-form";
import { answerable, answeredText, answerOf, canSend, isSingleShot, pick, type Choice } from "./question";

const ask = (over: Partial<QuestionRequest> = {}): QuestionRequest => ({
  requestId: "r1",
  title: "部署方式",
  kind: "ask",
  answered: false,
  questions: [
    {
      id: "q1",
      question: "用哪种方式？",
      multi: false,
      options: [
        { label: "Docker", description: "" },
        { label: "systemd", description: "" },
      ],
    },
    {
      id: "q2",
      question: "要哪些检查？",
      multi: true,
      options: [
        { label: "健康检查", description: "" },
        { label: "日志", description: "" },
      ],
    },
  ],
  ...over,
});
const choice = (selected: string[], text = ""): Choice => ({ selected, text });

describe("question answers", () => {
  it.each([
    ["chosen labels per question", ask(), [choice(["Docker"]), choice(["健康检查", "日志"])], { q1: ["Docker"], q2: ["健康检查", "日志"] }],
    ["the trimmed free text follows the labels", ask(), [choice(["Docker"], "  先灰度 "), choice([])], { q1: ["Docker", "先灰度"], q2: [] }],
    ["blank free text adds nothing", ask(), [choice([], "   "), choice(["日志"])], { q1: [], q2: ["日志"] }],
    ["a confirmation sends no free text", ask({ kind: "confirm" }), [choice(["Docker"], "ignored"), choice([])], { q1: ["Docker"], q2: [] }],
    ["a question without a choice yet", ask(), [], { q1: [], q2: [] }],
  ])("%s", (_, request, choices, expected) => {
    expect(answerOf(request, choices)).toEqual(expected);
  });

  it.each([
    ["nothing chosen or typed anywhere is not sent", { q1: [], q2: [] }, false],
    ["no question at all is not sent", {}, false],
    ["one question answered is sent", { q1: [], q2: ["日志"] }, true],
  ])("an answer with %s", (_, answer, expected) => {
    expect(canSend(answer)).toBe(expected);
  });

  it.each([
    ["a question with options", ask(), true],
    ["a confirmation with options", ask({ kind: "confirm" }), true],
    [
      "a confirmation whose questions have no options",
      ask({ kind: "confirm", questions: [{ id: "q", question: "继续？", multi: false, options: [] }] }),
      false,
    ],
    ["a free question without options", ask({ questions: [{ id: "q", question: "端口？", multi: false, options: [] }] }), true],
    ["no questions", ask({ questions: [] }), false],
  ])("%s", (_, request, expected) => {
    expect(answerable(request)).toBe(expected);
  });

  it("picks: a multi question toggles, another replaces; single-shot is one single question", () => {
    expect(pick(choice(["a"]), "b", true).selected).toEqual(["a", "b"]);
    expect(pick(choice(["a", "b"]), "a", true).selected).toEqual(["b"]);
    expect(pick(choice(["a"], "t"), "b", false)).toEqual(choice(["b"], "t"));
    expect(isSingleShot(ask())).toBe(false);
    expect(isSingleShot(ask({ questions: [ask().questions[0]] }))).toBe(true);
    expect(isSingleShot(ask({ questions: [ask().questions[1]] }))).toBe(false);
  });

  it.each([
    ["a text answer unchanged", "好的", "好的"],
    ["an empty text", "", "—"],
    ["lists flattened with 、", { q1: ["Docker"], q2: ["健康检查", "日志"] }, "Docker、健康检查、日志"],
    ["empty lists", { q1: [] }, "—"],
    ["no answer", undefined, "—"],
  ])("answered: %s", (_, answer, expected) => {
    expect(answeredText(answer)).toBe(expected);
  });
});

const field = (name: string, over: Partial<FormField> = {}): FormField => ({
  name,
  label: name,
  type: "text",
  required: false,
  placeholder: "",
  value: "",
  ...over,
});
const form = (fields: FormField[]): CredentialForm => ({ requestId: "f1", title: "接入服务器", fields, submitted: false, summary: "" });

describe("credential form checks", () => {
  const ssh = form([
    field("host", { label: "主机", required: true }),
    field("user", { label: "用户", required: true }),
    field("password", { type: "password" }),
    field("privateKey", { type: "textarea" }),
  ]);
  it.each([
    ["the first blank required field, by label", ssh, {}, "请填写主机"],
    ["blanks count as empty", ssh, { host: "  ", user: "root" }, "请填写主机"],
    ["then the next one", ssh, { host: "10.0.0.2" }, "请填写用户"],
    ["neither password nor key", ssh, { host: "10.0.0.2", user: "root", password: "  " }, "请填写密码或私钥"],
    ["a password is enough", ssh, { host: "10.0.0.2", user: "root", password: "s3cret" }, null],
    ["a key is enough", ssh, { host: "10.0.0.2", user: "root", privateKey: "-----BEGIN" }, null],
    ["a form without a password or key field needs neither", form([field("token", { label: "令牌", required: true })]), { token: "abc" }, null],
    ["a form with only a key field needs the key", form([field("privateKey", { type: "textarea" })]), {}, "请填写密码或私钥"],
  ])("%s", (_, f, values, expected) => {
    expect(formProblem(f, values)).toBe(expected);
  });

  it("clears the secrets after a send and keeps the rest for a retry", () => {
    const withDefault = form([
      ...ssh.fields.slice(0, 2),
      field("password", { type: "password", value: "" }),
      field("privateKey", { type: "textarea" }),
      field("token", { type: "password" }),
      field("port", { type: "number", value: "22" }),
    ]);
    expect(clearedSecrets(withDefault, { host: "h", user: "root", password: "pw", privateKey: "KEY", token: "t", port: "2222" })).toEqual({
      host: "h",
      user: "root",
      password: "",
      privateKey: "",
      token: "",
      port: "2222",
    });
  });

  it("posts every field of the form and nothing else", () => {
    expect(formBody(ssh, { host: "h", password: "p", injected: "x" })).toEqual({
      requestId: "f1",
      values: { host: "h", user: "", password: "p", privateKey: "" },
    });
  });

  it.each([
    ["password", { control: "input", inputType: "password", autoComplete: "new-password" }],
    ["number", { control: "input", inputType: "number", autoComplete: "off" }],
    ["textarea", { control: "textarea", inputType: "text", autoComplete: "off" }],
    ["anything else", { control: "input", inputType: "text", autoComplete: "off" }],
  ])("a %s field", (type, expected) => {
    expect(fieldKind(type)).toEqual(expected);
  });
});

describe("the authorisation address", () => {
  it.each([
    ["https opens, with its host", "https://github.com/login/device", "github.com"],
    ["http with a port", "http://10.0.0.5:8080/auth", "10.0.0.5:8080"],
    ["user info is not shown as the host", "https://accounts.example.com@evil.test/x", "evil.test"],
    ["a look-alike host shows in its ASCII form", "https://gіthub.com/", "xn--gthub-n2e.com"],
    ["a script address does not open", "javascript:alert(1)", null],
    ["a data address does not open", "data:text/html,<b>x</b>", null],
    ["a file address does not open", "file:///etc/passwd", null],
    ["a relative address does not open", "/oauth/start", null],
    ["an empty address does not open", "", null],
  ])("%s", (_, url, host) => {
    expect(openableLink(url)?.host ?? null).toBe(host);
  });
});
