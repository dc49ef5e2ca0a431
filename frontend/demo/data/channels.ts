import type { Channel } from "../../core/types/channel";
import { iso } from "../clock";

/** Secret and configuration values never come back in the clear. */
export const MASK = "••••";

export function sampleChannels(now: number): Channel[] {
  return [
    {
      id: "chn_bark",
      name: "值班手机",
      type: "bark",
      enabled: true,
      minSeverity: "warning",
      projectId: "",
      config: { key: MASK },
      secrets: {},
      lastSentAt: iso(now - 9400),
      lastError: "",
    },
    {
      id: "chn_feishu",
      name: "运维群机器人",
      type: "feishu",
      enabled: true,
      minSeverity: "critical",
      projectId: "",
      config: { webhook: MASK },
      secrets: {},
      lastSentAt: iso(now - 31000),
      lastError: "",
    },
  ];
}
