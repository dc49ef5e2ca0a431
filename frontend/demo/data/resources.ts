import type { Resource } from "../../core/types/resource";
import { HK1, P1, P2, P3, P4, SH1 } from "./ids";

type Draft = Pick<Resource, "id" | "kind" | "provider" | "name"> & Partial<Resource>;

function resource(owner: string, draft: Draft): Resource {
  return {
    projectIds: [owner],
    endpoint: "",
    upstream: "",
    serverId: "",
    container: "",
    meta: {},
    notes: "",
    ...draft,
  };
}

/**
 * The sample resources, grouped by the project that lists them. hk-web-1's server record is shared
 * with the gateway project, whose gateway container runs there.
 */
export function sampleResources(): Record<string, Resource[]> {
  return {
    [P1]: [
      resource(P1, {
        id: "res_sk_cdn",
        kind: "cdn",
        provider: "dogecloud",
        name: "静态资源 CDN",
        endpoint: "https://static.skillhub.example.cn",
        upstream: "res_sk_web",
        meta: { source: "skillhub.example.cn" },
      }),
      resource(P1, {
        id: "res_sk_web",
        kind: "frontend",
        provider: "vercel",
        name: "技能市场官网",
        endpoint: "https://skillhub.example.cn",
        upstream: "res_sk_api",
      }),
      resource(P1, {
        id: "res_sk_api",
        kind: "backend",
        provider: "self",
        name: "技能 API",
        endpoint: "https://api.skillhub.example.cn",
        upstream: "res_sk_redis",
        serverId: HK1,
        container: "skill-api",
        notes: "FastAPI，端口 8080",
      }),
      resource(P1, {
        id: "res_sk_worker",
        kind: "container",
        provider: "docker",
        name: "构建队列",
        upstream: "res_sk_redis",
        serverId: HK1,
        container: "skill-worker",
      }),
      resource(P1, { id: "res_sk_redis", kind: "container", provider: "docker", name: "Redis 缓存", serverId: HK1, container: "redis" }),
      resource(P1, {
        id: "res_sk_host",
        kind: "server",
        provider: "aliyun",
        name: "hk-web-1",
        endpoint: "203.0.113.24",
        serverId: HK1,
        projectIds: [P1, P3],
      }),
    ],
    [P2]: [
      resource(P2, {
        id: "res_docs_cdn",
        kind: "cdn",
        provider: "cloudflare",
        name: "文档站",
        endpoint: "https://docs.skillhub.example.cn",
        upstream: "res_docs_api",
      }),
      resource(P2, {
        id: "res_docs_api",
        kind: "backend",
        provider: "vercel",
        name: "文档搜索 API",
        endpoint: "https://search.docs.skillhub.example.cn",
        upstream: "res_docs_db",
      }),
      resource(P2, { id: "res_docs_db", kind: "database", provider: "aws", name: "文档索引库", endpoint: "docs-index.internal.example" }),
    ],
    [P3]: [
      resource(P3, {
        id: "res_gw_api",
        kind: "backend",
        provider: "self",
        name: "API 网关",
        endpoint: "https://open.skillhub.example.cn",
        upstream: "res_gw_redis",
        serverId: HK1,
        container: "gateway",
      }),
      resource(P3, { id: "res_gw_redis", kind: "container", provider: "docker", name: "限流 Redis", serverId: SH1, container: "ratelimit-redis" }),
      resource(P3, { id: "res_gw_host", kind: "server", provider: "tencentcloud", name: "sh-gw-1", endpoint: "198.51.100.7", serverId: SH1 }),
    ],
    [P4]: [
      resource(P4, {
        id: "res_brand_web",
        kind: "frontend",
        provider: "edgeone",
        name: "品牌官网",
        endpoint: "https://www.brand.example.cn",
        upstream: "res_brand_cdn",
      }),
      resource(P4, {
        id: "res_brand_cos",
        kind: "storage",
        provider: "tencentcloud",
        name: "静态资源桶",
        endpoint: "https://brand-assets.cos.example.cn",
        meta: { bucket: "brand-assets" },
      }),
      resource(P4, {
        id: "res_brand_cdn",
        kind: "cdn",
        provider: "edgeone",
        name: "图片加速",
        endpoint: "https://cdn.brand.example.cn",
        upstream: "res_brand_cos",
        meta: { source: "brand-assets.cos.example.cn" },
      }),
    ],
  };
}
