import type { Project } from "../../core/types/project";
import type { Status } from "../../core/types/status";
import { iso } from "../clock";
import { SKILLS_HANDBOOK } from "./handbook";
import { HK1, P1, P2, P3, P4 } from "./ids";

/** The report key shown by the task report interface; a demo value, not a credential. */
export const DEMO_INGEST_TOKEN = "tvi_demo_report_key";

export const SAMPLE_STATUS: Readonly<Record<string, Status>> = { [P1]: "down", [P2]: "ok", [P3]: "warn", [P4]: "ok" };

const SAMPLES: [id: string, name: string, description: string, tags: string[]][] = [
  [P1, "技能市场", "技能包商店：官网、API 与构建队列", ["生产", "核心业务"]],
  [P2, "开发者文档", "文档站与全文搜索，托管在 Cloudflare", ["文档", "Cloudflare"]],
  [P3, "开放平台网关", "对外 API 网关与限流", ["网关", "生产"]],
  [P4, "品牌官网", "品牌展示站，静态托管在 EdgeOne", ["官网", "静态站"]],
];

export function sampleProjects(now: number): Project[] {
  return SAMPLES.map(([id, name, description, tags], order) => ({
    id,
    name,
    description,
    tags,
    color: "",
    order,
    memory: id === P1 ? SKILLS_HANDBOOK : "",
    memorySources:
      id === P1
        ? [
            {
              path: "/srv/skillhub/OPS.md",
              serverId: HK1,
              bytes: new TextEncoder().encode(SKILLS_HANDBOOK).length,
              loadedAt: iso(now - 2 * 86400),
            },
          ]
        : [],
    ingestToken: DEMO_INGEST_TOKEN,
    createdAt: iso(now - 40 * 86400),
    updatedAt: iso(now - 3600),
  }));
}
