import type { Alert } from "../../core/types/alert";
import type { DeliveryDesk, Release, Repository } from "../../core/types/repository";
import { iso } from "../clock";
import { issueTicket } from "../delivery-desk";
import { HK1, P1 } from "./ids";

export type { DeliveryDesk };

const REPO_API = "repo_skill_api";
const REPO_WEB = "repo_skill_web";

/**
 * The first project's repositories and releases (newest first), and one ticket filed at start
 * from the project's first alert; other projects start empty.
 */
export function sampleDesk(project: string, now: number, projectName: string, alert: Alert | undefined): DeliveryDesk {
  if (project !== P1) return { repos: [], releases: [], tickets: [] };
  const repo = (r: Partial<Repository> & Pick<Repository, "id" | "name">): Repository => ({
    url: "",
    resourceId: "",
    branch: "",
    headBranch: "",
    head: "",
    serverId: "",
    directory: "",
    watch: false,
    ...r,
  });
  const release = (r: Omit<Release, "at" | "note"> & { hoursAgo: number; note?: string }): Release => {
    const { hoursAgo, note = "", ...rest } = r;
    return { ...rest, at: iso(now - hoursAgo * 3600), note };
  };
  const desk: DeliveryDesk = {
    repos: [
      repo({
        id: REPO_API,
        name: "skill-api",
        resourceId: "res_sk_api",
        headBranch: "main",
        head: "9f3c2a17d4e8b6051c2d7e9a8b4f6c3d2e1a0b9c",
        serverId: HK1,
        directory: "/srv/skillhub",
        watch: true,
      }),
      repo({ id: REPO_WEB, name: "skill-web", url: "https://git.example.com/skillhub/skill-web.git", resourceId: "res_sk_web", branch: "main" }),
    ],
    releases: [
      release({
        id: "rel_4",
        repoId: REPO_API,
        name: "skill-api",
        sha: "9f3c2a17d4e8b6051c2d7e9a8b4f6c3d2e1a0b9c",
        hoursAgo: 3,
        version: "",
        status: "observed",
        source: "git",
      }),
      release({
        id: "rel_3",
        repoId: REPO_WEB,
        name: "skill-web",
        sha: "4b8e1f0c9a7d3e2b6c5a4f3e2d1c0b9a8f7e6d5c",
        hoursAgo: 10,
        version: "v2.4.0",
        status: "success",
        source: "ci",
        note: "搜索页改版，新增热门排行",
      }),
      release({
        id: "rel_2",
        repoId: REPO_API,
        name: "skill-api",
        sha: "e27d9c4b1a0f8e6d5c3b2a1f0e9d8c7b6a5f4e3d",
        hoursAgo: 19,
        version: "v1.8.2",
        status: "success",
        source: "ci",
        note: "构建队列并发从 2 调到 4",
      }),
      release({
        id: "rel_1",
        repoId: REPO_WEB,
        name: "skill-web",
        sha: "0a1b2c3d4e5f60718293a4b5c6d7e8f901234567",
        hoursAgo: 26,
        version: "v2.3.9",
        status: "success",
        source: "ci",
        note: "修复移动端登录跳转",
      }),
    ],
    tickets: [],
  };
  if (alert) {
    issueTicket(
      desk,
      projectName,
      [alert],
      {
        alertId: alert.id,
        repoId: REPO_API,
        evidence: "构建队列 worker 日志：pull registry.example.com/base/python:3.12 → 429 Too Many Requests（第 3 次重试）",
        diagnosis: "v1.8.2 把构建队列并发从 2 调到 4，拉取基础镜像的请求翻倍，触发了镜像仓库的限流。",
        suggestion: "给基础镜像拉取加本地缓存或退避重试，并把并发改为可配置；补一条模拟 429 的回归测试。",
      },
      now * 1000,
    );
  }
  return desk;
}
