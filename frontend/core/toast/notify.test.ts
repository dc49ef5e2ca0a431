import { describe, expect, it, vi } from "vitest";
import { bindToastHost, toast } from "./notify";

describe("toast", () => {
  it("goes to the bound host, info by default, and is dropped without one", () => {
    toast("无人接收"); // no host yet: must not throw
    const first = vi.fn();
    const unbindFirst = bindToastHost(first);
    toast("已连接 港");
    toast("删除失败", "error");
    expect(first.mock.calls).toEqual([
      ["已连接 港", "info"],
      ["删除失败", "error"],
    ]);

    const second = vi.fn();
    const unbindSecond = bindToastHost(second);
    unbindFirst(); // a host that was replaced cannot unbind its successor
    toast("仍然显示");
    expect(second).toHaveBeenCalledWith("仍然显示", "info");
    unbindSecond();
    toast("丢弃");
    expect(second).toHaveBeenCalledTimes(1);
    expect(first).toHaveBeenCalledTimes(2);
  });
});
