import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { ClientPlatform, UpdateState } from "../bridge/client-bridge";
import { ClientUpdateDialog } from "./client-update-dialog";
import type { UpdateCommand } from "./update-phase";
import { updateState } from "./test-state";

// jsdom has the element but not its modal methods; these do what the page relies on.
beforeAll(() => {
  HTMLDialogElement.prototype.showModal = function (this: HTMLDialogElement) {
    if (this.open) throw new DOMException("already open", "InvalidStateError");
    this.setAttribute("open", "");
  };
  HTMLDialogElement.prototype.close = function (this: HTMLDialogElement) {
    if (!this.open) return;
    this.removeAttribute("open");
    this.dispatchEvent(new Event("close"));
  };
});

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const flush = () => act(() => vi.advanceTimersByTimeAsync(0));

/** Renders the dialog against a host that answers every command with `answer(command)`. */
function renderDialog(answer: (command: UpdateCommand) => UpdateState, platform: ClientPlatform = "desktop") {
  const update = vi.fn(async (command: UpdateCommand) => answer(command));
  const view = render(
    <>
      <button type="button">设置</button>
      <ClientUpdateDialog update={update} platform={platform} version="0.1.19" />
    </>,
  );
  const dialog = view.container.querySelector("dialog")!;
  return { update, dialog, opener: screen.getByRole("button", { name: "设置" }) };
}

/** The settings page's check button: the explicit check request. */
async function requestCheck() {
  act(() => {
    window.dispatchEvent(new Event("tv.checkUpdate"));
  });
  await flush();
}

describe("ClientUpdateDialog", () => {
  it("opens as a labelled modal on an explicit check, holds focus, and gives it back on close", async () => {
    const answers = [updateState("current")];
    const { dialog, opener } = renderDialog(() => answers[0]);
    opener.focus();
    expect(dialog.open).toBe(false);

    act(() => {
      window.dispatchEvent(new Event("tv.checkUpdate"));
    });
    expect(dialog.open).toBe(true);
    const modal = screen.getByRole("dialog", { name: "正在检查更新" });
    expect(modal.getAttribute("aria-modal")).toBe("true");
    expect(within(screen.getByRole("status")).getByRole("heading").textContent).toBe("正在检查更新");
    expect(modal.contains(document.activeElement)).toBe(true);

    await flush();
    expect(screen.getByRole("dialog", { name: "已是最新版本" })).toBe(modal);
    fireEvent.click(screen.getByRole("button", { name: "关闭" }));
    expect(dialog.open).toBe(false);
    expect(document.activeElement).toBe(opener);
  });

  it("shows the running and the offered version, the notes and the actions of an offer", async () => {
    const { update } = renderDialog((command) =>
      command === "check"
        ? updateState("available", { version: "0.1.20", notes: "  修复登录\n新增看板  " })
        : updateState("downloading", { version: "0.1.20" }),
    );
    await requestCheck();
    const versions = screen.getByText(/^Tervala 0\.1\.19/);
    expect(versions.textContent).toBe("Tervala 0.1.19\u3000→\u30000.1.20");
    expect(within(versions).getByText("0.1.20").tagName).toBe("STRONG");
    expect(screen.getByText(/修复登录/).textContent).toBe("修复登录\n新增看板");

    const download = screen.getByRole("button", { name: "下载更新" });
    download.focus();
    fireEvent.click(download);
    expect(screen.getByRole("heading").textContent).toBe("正在下载更新");
    expect(update).toHaveBeenLastCalledWith("download");
    // the button that had focus is gone; the focus stays inside the modal
    expect(screen.getByRole("dialog").contains(document.activeElement)).toBe(true);
  });

  it.each<[string, Partial<UpdateState>, string | null, string, string | undefined]>([
    ["connecting", { received: 0, total: 0 }, null, "正在连接下载服务器", undefined],
    ["halfway", { received: 5242880, total: 10485760 }, "50", "5.00 MB / 10.00 MB", "50%"],
  ])("draws the download meter while %s", async (_name, counts, valueNow, sizes, percent) => {
    renderDialog(() => updateState("downloading", { version: "0.1.20", ...counts }));
    await requestCheck();
    const bar = screen.getByRole("progressbar", { name: "正在下载更新" });
    expect(bar.getAttribute("aria-valuenow")).toBe(valueNow);
    expect(bar.hasAttribute("value")).toBe(valueNow !== null);
    expect(screen.getByText(sizes)).toBeTruthy();
    if (percent) expect(screen.getByText(percent)).toBeTruthy();
    else expect(screen.queryByText(/%$/)).toBeNull();
  });

  it("turns a determinate bar back into an indeterminate one when verifying starts", async () => {
    const answers = [updateState("downloading", { received: 5, total: 10 }), updateState("verifying", { received: 10, total: 10 })];
    renderDialog(() => (answers.length > 1 ? answers.shift()! : answers[0]));
    await requestCheck();
    expect(screen.getByRole("progressbar").hasAttribute("value")).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(160));
    expect(screen.getByRole("heading").textContent).toBe("正在校验安装包");
    expect(screen.getByRole("progressbar").hasAttribute("value")).toBe(false);
  });

  it.each<[string, boolean]>([
    ["checking", false],
    ["downloading", false],
    ["verifying", false],
    ["cancelling", false],
    ["available", true],
    ["ready", true],
    ["failed", true],
    ["current", true],
    ["disabled", true],
  ])("Escape while %s closes it: %s", async (phase, closes) => {
    const { dialog } = renderDialog(() => updateState(phase));
    await requestCheck();
    expect(dialog.open).toBe(true);

    const escape = fireEvent.keyDown(dialog, { key: "Escape" });
    expect(escape).toBe(false); // prevented, so the browser does not close it on its own
    expect(dialog.open).toBe(!closes);

    if (!closes) {
      const cancel = new Event("cancel", { cancelable: true });
      act(() => {
        dialog.dispatchEvent(cancel);
      });
      expect(cancel.defaultPrevented).toBe(true);
      expect(dialog.open).toBe(true);
    }
  });

  it("reopens at once when the platform closes the modal while a task runs", async () => {
    const { dialog } = renderDialog(() => updateState("downloading", { received: 1, total: 4 }));
    await requestCheck();
    act(() => dialog.close());
    expect(dialog.open).toBe(true);
    expect(screen.getByRole("heading").textContent).toBe("正在下载更新");
  });

  it("uses Android's words for a ready package", async () => {
    const { update } = renderDialog(() => updateState("ready", { version: "0.1.20" }), "android");
    await requestCheck();
    expect(screen.getByRole("heading").textContent).toBe("安装包已就绪");
    fireEvent.click(screen.getByRole("button", { name: "立即安装" }));
    expect(update).toHaveBeenLastCalledWith("install");
  });
});
