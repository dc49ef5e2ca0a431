// The names of statuses, cloud vendors and resource roles as every page shows them.

export const STATUS_LABELS: Readonly<Record<string, string>> = {
  ok: "正常",
  warn: "注意",
  down: "异常",
  unknown: "未知",
  firing: "告警中",
  acked: "已确认",
  resolved: "已恢复",
  queued: "排队",
  running: "运行中",
  success: "成功",
  failed: "失败",
  cancelled: "取消",
};

export const VENDOR_LABELS: Readonly<Record<string, string>> = {
  dogecloud: "多吉云",
  edgeone: "EdgeOne",
  cloudflare: "Cloudflare",
  tencentcloud: "腾讯云",
  aliyun: "阿里云",
  docker: "Docker",
  vercel: "Vercel",
  netlify: "Netlify",
  self: "自建",
  github: "GitHub",
  aws: "AWS",
  huaweicloud: "华为云",
  qiniu: "七牛",
  upyun: "又拍云",
};

export const ROLE_LABELS: Readonly<Record<string, string>> = {
  frontend: "前端",
  backend: "后端",
  cdn: "CDN",
  server: "服务器",
  container: "容器",
  database: "数据库",
  domain: "域名",
  queue: "队列",
  storage: "存储",
  other: "其他",
};

function lookup(table: Readonly<Record<string, string>>, key: string | null | undefined): string | undefined {
  // Own keys only: "constructor" or "toString" must not reach Object.prototype.
  return typeof key === "string" && Object.hasOwn(table, key) ? table[key] : undefined;
}

/** The label of a status key; an unknown key is shown as itself. */
export function statusLabel(status: string | null | undefined): string {
  return lookup(STATUS_LABELS, status) ?? status ?? "";
}

/** The label of a vendor (a resource's `provider`); an unlisted key is shown as itself. */
export function vendorLabel(provider: string | null | undefined): string {
  return lookup(VENDOR_LABELS, provider) ?? provider ?? "";
}

/** The label of a resource role (its kind); an unlisted key is shown as itself. */
export function roleLabel(role: string | null | undefined): string {
  return lookup(ROLE_LABELS, role) ?? role ?? "";
}

/** Pills and icons draw "success" as "ok" and "failed" and "firing" as "down"; other keys stay. */
export function drawnStatus(status: string | null | undefined): string {
  if (status === "success") return "ok";
  if (status === "failed" || status === "firing") return "down";
  return status ?? "unknown";
}
