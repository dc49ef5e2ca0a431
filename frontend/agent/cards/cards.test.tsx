import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactElement } from "react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { bindToastHost } from "../../core/toast/notify";
import type { ConversationItem, CredentialForm, QuestionRequest, ToolRecord } from "../types";
import { AuthCard } from "./AuthCard";
import { CardPostContext } from "./card-post";
import { FormCard } from "./FormCard";
import { QuestionCard } from "./QuestionCard";
import { StepGroup } from "./StepGroup";

let toasts: string[];
let posts: [string, unknown][];
let answer: () => Promise<unknown>;
let unbind: () => void;

beforeEach(() => {
  toasts = [];
  posts = [];
  answer = async () => ({ ok: true });
  unbind = bindToastHost((text, kind) => toasts.push(kind + ":" + text));
});
afterEach(() => {
  unbind();
  cleanup();
});

const post = (kind: string, body: object) => {
  posts.push([kind, body]);
  return answer();
};
const wrap = (ui: ReactElement) => (
  <MemoryRouter>
    <CardPostContext.Provider value={post}>{ui}</CardPostContext.Provider>
  </MemoryRouter>
);
const mount = (ui: ReactElement) => {
  const view = render(wrap(ui));
  return { ...view, redraw: (next: ReactElement) => view.rerender(wrap(next)) };
};
const settle = () => act(async () => {});

const toolItem = (id: string, tool: Partial<ToolRecord>): ConversationItem => ({
  id,
  role: "tool",
  text: "",
  tool: { callId: id, name: "read", result: "", status: "done", isError: false, ...tool },
});

describe("tool steps", () => {
  it("keeps showing the tail of a finished step only when progress was seen while it ran", () => {
    const running = [toolItem("a", { status: "running", result: "读取中 40%" }), toolItem("b", { name: "grep", args: { pattern: "x" }, result: "" })];
    const { container, redraw } = mount(<StepGroup items={running} live />);
    expect(container.querySelectorAll(".tool-preview")[0].textContent).toBe("读取中 40%");
    // the server's finished items replace the running ones
    redraw(
      <StepGroup items={[toolItem("a", { result: "done: 12 lines" }), toolItem("b", { name: "grep", args: { pattern: "x" }, result: "3 matches" })]} live />,
    );
    const previews = container.querySelectorAll(".tool-preview");
    expect([...previews].map((p) => p.textContent)).toEqual(["done: 12 lines"]); // b showed no progress: no preview
  });

  it("unfolds to its command and output, and marks an interrupted step", () => {
    mount(<StepGroup items={[toolItem("k", { name: "bash", args: { command: "uptime" }, status: "running", result: "" })]} live={false} />);
    const title = screen.getByRole("button", { name: /bash/ });
    expect(title.textContent).toContain("已中断");
    expect(screen.getByText("无输出")).toBeTruthy();
    fireEvent.click(title);
    expect(title.getAttribute("aria-expanded")).toBe("true");
    expect(screen.getByText("命令")).toBeTruthy();
    expect(screen.getByRole("button", { name: "复制命令" })).toBeTruthy();
    expect(screen.queryByText("无输出")).toBeNull(); // no preview while unfolded
  });

  const scanOf = (n: number, extra: object[] = []) =>
    toolItem("s", {
      name: "tv_docker_scan",
      result: JSON.stringify({
        containers: [...extra, ...Array.from({ length: n }, (_, i) => ({ name: `app-${i}`, state: "running", status: "Up", image: "img", ports: "" }))],
      }),
    });

  it("shows the search field from seven containers on, and four rows until unfolded", () => {
    const { redraw } = mount(<StepGroup items={[scanOf(6)]} live={false} />);
    expect(screen.queryByRole("textbox", { name: "搜索容器" })).toBeNull();
    redraw(<StepGroup items={[scanOf(7)]} live={false} />);
    const search = screen.getByRole("textbox", { name: "搜索容器" });
    fireEvent.change(search, { target: { value: "APP-" } });
    expect(screen.getByRole("button", { name: "再看 3 个容器" })).toBeTruthy();
    fireEvent.change(search, { target: { value: "nothing" } });
    expect(screen.getByText("没有匹配的容器")).toBeTruthy();
  });

  it("puts an unhealthy running container first and folds back when a filter is chosen", () => {
    mount(<StepGroup items={[scanOf(4, [{ name: "sick", state: "running", status: "Up (unhealthy)", image: "i", ports: "" }])]} live={false} />);
    const rows = () => [...document.querySelectorAll(".container-name")].map((n) => n.textContent);
    expect(rows()).toEqual(["sick", "app-0", "app-1", "app-2"]);
    fireEvent.click(screen.getByRole("button", { name: "再看 1 个容器" }));
    expect(rows()).toHaveLength(5);
    fireEvent.click(screen.getByRole("button", { name: "运行 5" }));
    expect(rows()).toHaveLength(4);
    expect(screen.getByRole("button", { name: "运行 5" }).getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByRole("button", { name: "异常 1" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: /sick/ }));
    expect([...document.querySelectorAll(".container-facts div")].map((d) => d.textContent)).toEqual([
      "状态\u3000Up (unhealthy)",
      "镜像\u3000i",
      "端口\u3000未映射",
    ]);
  });

  it("draws a ticket card that links to the delivery page and copies the prompt", () => {
    const done = toolItem("d", { name: "tv_delivery", result: JSON.stringify({ ticketId: "t/1", projectId: "p 1", title: "支付超时", prompt: "修复它" }) });
    const noPrompt = toolItem("e", { name: "tv_delivery", result: JSON.stringify({ ticketId: "t2", projectId: "p1", title: "无提示" }) });
    mount(<StepGroup items={[done, noPrompt]} live={false} />);
    const links = screen.getAllByRole("link");
    expect(links.map((a) => a.getAttribute("href"))).toEqual(["/projects/p%201/delivery?ticket=t%2F1"]);
    expect(links[0].textContent).toBe("已生成故障工单 · 查看详情支付超时");
    expect(screen.getAllByRole("button", { name: "复制给 Codex" })).toHaveLength(1);
  });

  it("copies a ticket's prompt without the credentials written into its addresses", async () => {
    const copied: string[] = [];
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: async (text: string) => void copied.push(text) } });
    const prompt = "仓库 https://ci:ghp_s3cret@github.com/team/api.git，回调 https://h/cb?token=abc";
    mount(<StepGroup items={[toolItem("d", { name: "tv_delivery", result: JSON.stringify({ ticketId: "t1", projectId: "p1", prompt }) })]} live={false} />);
    fireEvent.click(screen.getByRole("button", { name: "复制给 Codex" }));
    await settle();
    expect(copied).toEqual(["仓库 https://github.com/team/api.git，回调 https://h/cb"]);
    Reflect.deleteProperty(navigator, "clipboard");
  });
});

const question = (over: Partial<QuestionRequest> = {}): QuestionRequest => ({
  requestId: "r1",
  title: "选择部署方式",
  kind: "ask",
  answered: false,
  questions: [
    {
      id: "q1",
      question: "选择部署方式",
      multi: false,
      options: [
        { label: "Docker", description: "容器" },
        { label: "systemd", description: "" },
      ],
    },
  ],
  ...over,
});

describe("the question card", () => {
  it("sends a single-shot question on the first click and waits for the server's item", async () => {
    const { redraw } = mount(<QuestionCard ask={question()} />);
    expect(screen.queryByRole("button", { name: "确认" })).toBeNull();
    fireEvent.click(screen.getByRole("radio", { name: /Docker/ }));
    await settle();
    expect(posts).toEqual([["answer", { requestId: "r1", answer: { q1: ["Docker"] } }]]);
    expect(screen.getByRole("radio", { name: /Docker/ })).toBeTruthy(); // nothing optimistic
    redraw(<QuestionCard ask={question({ answered: true, answer: { q1: ["Docker"] } })} />);
    expect(screen.queryByRole("radio")).toBeNull();
    expect(screen.getByText(/已回答：Docker/)).toBeTruthy();
  });

  it("offers no free text for a confirmation and cannot send one without options", () => {
    mount(<QuestionCard ask={question({ kind: "confirm", questions: [{ id: "q", question: "继续？", multi: true, options: [] }] })} />);
    expect(screen.queryByRole("textbox")).toBeNull();
    expect((screen.getByRole("button", { name: "确认" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("sends the selection and the free text of several questions, shows a failure and stays usable", async () => {
    answer = async () => {
      throw new Error("会话已结束");
    };
    const ask = question({
      questions: [
        {
          id: "a",
          question: "检查项",
          multi: true,
          options: [
            { label: "CPU", description: "" },
            { label: "磁盘", description: "" },
          ],
        },
        { id: "b", question: "备注", multi: false, options: [] },
      ],
    });
    mount(<QuestionCard ask={ask} />);
    const confirm = screen.getByRole("button", { name: "确认" }) as HTMLButtonElement;
    expect(confirm.disabled).toBe(true); // an empty answer
    fireEvent.click(screen.getByRole("checkbox", { name: /CPU/ }));
    fireEvent.click(screen.getByRole("checkbox", { name: /磁盘/ }));
    fireEvent.change(screen.getByRole("textbox", { name: "输入你的回答…" }), { target: { value: " 今晚 " } });
    fireEvent.keyDown(screen.getByRole("textbox", { name: "输入你的回答…" }), { key: "Enter" });
    await settle();
    expect(posts).toEqual([["answer", { requestId: "r1", answer: { a: ["CPU", "磁盘"], b: ["今晚"] } }]]);
    expect(toasts).toEqual(["error:会话已结束"]);
    expect(confirm.disabled).toBe(false);
  });
});

const sshForm = (over: Partial<CredentialForm> = {}): CredentialForm => ({
  requestId: "f1",
  title: "接入 10.0.0.2",
  fields: [
    { name: "host", label: "主机", type: "text", required: true, placeholder: "", value: "10.0.0.2" },
    { name: "user", label: "用户", type: "text", required: true, placeholder: "root", value: "" },
    { name: "password", label: "密码", type: "password", required: false, placeholder: "", value: "" },
    { name: "privateKey", label: "私钥", type: "textarea", required: false, placeholder: "", value: "" },
  ],
  submitted: false,
  summary: "",
  ...over,
});

describe("the credential form card", () => {
  it("checks in order, then stays pending after the post until the server's next item, even with the same error", async () => {
    const form = sshForm();
    const { redraw } = mount(<FormCard form={form} />);
    const send = screen.getByRole("button", { name: "连接并接入" }) as HTMLButtonElement;
    fireEvent.click(send);
    expect(toasts).toEqual(["error:请填写用户"]);
    fireEvent.change(screen.getByLabelText(/用户/), { target: { value: "root" } });
    fireEvent.click(send);
    expect(toasts.at(-1)).toBe("error:请填写密码或私钥");
    expect(posts).toEqual([]);

    const password = screen.getByLabelText("密码") as HTMLInputElement;
    expect([
      password.type,
      password.autocomplete,
      password.getAttribute("spellcheck"),
      password.getAttribute("autocorrect"),
      password.getAttribute("autocapitalize"),
    ]).toEqual(["password", "new-password", "false", "off", "off"]);
    fireEvent.change(password, { target: { value: "hunter2" } });
    fireEvent.click(send);
    await settle();
    expect(posts).toEqual([["form", { requestId: "f1", values: { host: "10.0.0.2", user: "root", password: "hunter2", privateKey: "" } }]]);
    expect(password.value).toBe(""); // cleared once sent
    expect(send.disabled).toBe(true);

    redraw(<FormCard form={{ ...form, summary: "认证失败" }} />);
    expect(send.disabled).toBe(false);
    expect(screen.getByText("认证失败").className).toContain("notice error");
    fireEvent.change(screen.getByLabelText("密码"), { target: { value: "hunter3" } });
    fireEvent.click(send);
    await settle();
    expect(send.disabled).toBe(true);
    redraw(<FormCard form={{ ...form, summary: "认证失败" }} />); // the same reason again, in a new item
    expect(send.disabled).toBe(false);

    redraw(<FormCard form={{ ...form, submitted: true, summary: "已接入 10.0.0.2" }} />);
    expect(screen.queryByRole("textbox")).toBeNull();
    expect(screen.getByText(/已接入 10.0.0.2/)).toBeTruthy();
  });

  it("keeps the input after a failed post and lets the user retry", async () => {
    answer = async () => {
      throw new Error("服务端不可达");
    };
    mount(<FormCard form={sshForm({ fields: [{ name: "password", label: "密码", type: "password", required: true, placeholder: "", value: "" }] })} />);
    fireEvent.change(screen.getByLabelText(/密码/), { target: { value: "pw" } });
    fireEvent.click(screen.getByRole("button", { name: "连接并接入" }));
    await settle();
    expect(toasts).toEqual(["error:服务端不可达"]);
    expect((screen.getByLabelText(/密码/) as HTMLInputElement).value).toBe("pw");
    expect((screen.getByRole("button", { name: "连接并接入" }) as HTMLButtonElement).disabled).toBe(false);
  });
});

describe("the authorisation card", () => {
  const link = { url: "https://github.com/login/device", title: "登录 GitHub", instructions: "输入设备码", userCode: "WDJB-MJHT", relay: true };

  it("opens only a web address, naming its host, and relays the pasted callback", async () => {
    answer = async () => ({ result: "callback 200 OK" });
    const { redraw } = mount(<AuthCard link={link} />);
    const open = screen.getByRole("link", { name: "打开授权页面" });
    expect([open.getAttribute("href"), open.getAttribute("target"), open.getAttribute("rel")]).toEqual([
      "https://github.com/login/device",
      "_blank",
      "noopener noreferrer",
    ]);
    expect(screen.getByText("github.com")).toBeTruthy();
    expect(screen.getByRole("button", { name: "复制设备码" })).toBeTruthy();

    const field = screen.getByRole("textbox", { name: /由服务器本机代为完成回调/ });
    const forward = screen.getByRole("button", { name: "转发" }) as HTMLButtonElement;
    expect(forward.disabled).toBe(true);
    fireEvent.change(field, { target: { value: "http://localhost:8976/oauth/callback?code=abc" } });
    fireEvent.click(forward);
    await settle();
    expect(posts).toEqual([["relay", { url: "http://localhost:8976/oauth/callback?code=abc" }]]);
    expect(screen.getByText("callback 200 OK")).toBeTruthy();
    expect(toasts).toEqual(["info:回调已在服务器本机转发"]);

    redraw(<AuthCard link={{ ...link, url: "javascript:alert(document.cookie)" }} />);
    expect(screen.queryByRole("link")).toBeNull();
    expect((within(document.body).getByRole("button", { name: "打开授权页面" }) as HTMLButtonElement).disabled).toBe(true);
  });
});
