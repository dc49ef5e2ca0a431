import { cleanup, render, screen } from "@testing-library/react";
import type { ComponentType } from "react";
import { afterEach, expect, it } from "vitest";
import * as skeletons from "./skeletons";

afterEach(cleanup);

const LABELS: Record<string, string> = {
  ListSkeleton: "正在加载列表",
  ChartSkeleton: "正在加载图表",
  MapSkeleton: "正在加载架构图",
  ProjectListSkeleton: "正在加载项目列表",
  UsageSkeleton: "正在加载用量趋势",
  OverviewSkeleton: "正在加载总控台",
  ProjectDetailSkeleton: "正在加载项目详情",
  ResourceDetailSkeleton: "正在加载资源详情",
  MonitorSkeleton: "正在加载运行监控",
  TasksSkeleton: "正在加载业务任务",
  ServerListSkeleton: "正在加载服务器列表",
  ServerDetailSkeleton: "正在加载服务器详情",
  ConversationSkeleton: "正在加载对话",
  WidgetSkeleton: "正在加载组件",
  FormSkeleton: "正在加载设置",
};

it("offers exactly the named skeletons", () => {
  expect(Object.keys(skeletons).sort()).toEqual(Object.keys(LABELS).sort());
});

it.each(Object.entries(LABELS))("%s is announced busy as %s", (name, label) => {
  const Skeleton = (skeletons as Record<string, ComponentType>)[name];
  render(<Skeleton />);
  const status = screen.getByRole("status", { name: label });
  expect(status.getAttribute("aria-busy")).toBe("true");
  expect(status.querySelectorAll(".sk-bar, .sk-block, svg").length).toBeGreaterThan(0);
});

it("draws a chart as 24 bars when asked", () => {
  render(<skeletons.ChartSkeleton bars />);
  expect(screen.getByRole("status").querySelectorAll(".sk-bar")).toHaveLength(24);
});
